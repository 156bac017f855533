// What the desktop hears of a batch: the inhibitor, the launcher entry's progress and the
// notification at the end, against stand-ins for the desktop's services on private buses.
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "desktop_support.h"
#include "main/desktop_session.h"
#include "test_support.h"

namespace {

using desktop_testing::BusConnection;
using desktop_testing::ClosedHandles;
using desktop_testing::DesktopStandIn;
using desktop_testing::Eventually;
using desktop_testing::ProgressOf;
using desktop_testing::PropertiesOf;
using quorbit::DesktopSession;
using testing_support::PrivateSessionBus;
using Services = DesktopStandIn::Services;

// This program never reaches a bus of the machine's: where a test gives none of its own, the
// session and system buses lead nowhere.
const bool kNoBusOfTheMachine = [] {
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorbit-test-session-bus", 1);
  setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/quorbit-test-system-bus", 1);
  return true;
}();

const char kAppUri[] = "application://org.quorbit.quorbit.desktop";

QString HandleOf(const DesktopStandIn::Event& inhibit) {
  return inhibit.replied.value(0).value<QDBusObjectPath>().path();
}

// A session bus (and, where a case asks for one, a bus standing for the system bus) of the
// test's own, a stand-in on each, and the DesktopSession on them.
class Desktop {
 public:
  Desktop(const Services& onSession, const Services& onSystem, bool systemBus = true) {
    EXPECT_TRUE(session_.started()) << session_.error();
    EXPECT_TRUE(system_.started()) << system_.error();
    sessionStandIn = std::make_unique<DesktopStandIn>(session_.address(), onSession);
    systemStandIn = std::make_unique<DesktopStandIn>(system_.address(), onSystem);
    EXPECT_TRUE(sessionStandIn->ready() && systemStandIn->ready());
    sessionConnection_ = std::make_unique<BusConnection>(session_.address());
    systemConnection_ = std::make_unique<BusConnection>(
        systemBus ? system_.address() : std::string("unix:path=/nonexistent/no-system-bus"));
    EXPECT_TRUE(sessionConnection_->get().isConnected());
    EXPECT_EQ(systemConnection_->get().isConnected(), systemBus);
    desktop = std::make_unique<DesktopSession>(sessionConnection_->get(), systemConnection_->get());
    desktop->raiseWindow = [this] { ++raised; };
    desktop->openFolder = [this](const std::string& folder) { opened.push_back(folder); };
  }
  ~Desktop() { desktop.reset(); }

  std::string sessionAddress() const { return session_.address(); }
  // The desktop's own name on the session bus: what the stand-in sees as the sender.
  QString name() { return sessionConnection_->get().baseService(); }

  // Waits until everything the desktop has sent so far has reached the stand-in on the
  // session bus.
  void Barrier() { ASSERT_TRUE(sessionStandIn->ReceivedAllFrom(sessionConnection_->get())); }

 private:
  PrivateSessionBus session_;
  PrivateSessionBus system_;
  std::unique_ptr<BusConnection> sessionConnection_;
  std::unique_ptr<BusConnection> systemConnection_;

 public:
  std::unique_ptr<DesktopStandIn> sessionStandIn;
  std::unique_ptr<DesktopStandIn> systemStandIn;
  std::unique_ptr<DesktopSession> desktop;
  int raised = 0;
  std::vector<std::string> opened;
};

const Services kDesktop = [] {
  Services s;
  s.notifications = true;
  s.portal = true;
  return s;
}();

// Convert to the last file with the window in the background: one inhibitor with the batch's
// reason, held until the end; a progress that never goes down, reaches 1 and is sent at most
// about four times a second; then the progress hidden and attention asked for; one
// notification that says what happened and offers the output folder.
TEST(DesktopSession, ABatchFromConvertToItsEndWithTheWindowInTheBackground) {
  Desktop d(kDesktop, {});
  d.desktop->BatchStarted(12);
  ASSERT_TRUE(Eventually([&] { return d.sessionStandIn->Calls("Inhibit").size() == 1; }));
  const auto inhibit = d.sessionStandIn->Calls("Inhibit").front();
  EXPECT_EQ(inhibit.path, "/org/freedesktop/portal/desktop");
  EXPECT_EQ(inhibit.sender, d.name());
  ASSERT_EQ(inhibit.args.size(), 3);
  EXPECT_EQ(inhibit.args[1].toUInt(), 4u | 8u) << "suspend and idle";
  EXPECT_EQ(inhibit.args[2].toMap().value("reason").toString(), "Converting 12 files");
  const QString handle = HandleOf(inhibit);

  // A thousand reports, as fast as they come, some of them below the one before, the last
  // one too.
  const int reports = 1000;
  for (int i = 1; i <= reports; ++i)
    d.desktop->BatchProgress(i % 7 == 0 ? i / 1000.0 - 0.05 : i / 1000.0);
  d.desktop->BatchProgress(0.97);
  d.desktop->BatchEnded(12, 0, "", "/tmp/out folder", false);
  // The portal's answer may reach the desktop only after the end: let go then.
  EXPECT_TRUE(Eventually([&] { return !ClosedHandles(*d.sessionStandIn).empty(); }));
  d.Barrier();
  EXPECT_EQ(ClosedHandles(*d.sessionStandIn), std::vector<QString>{handle});
  ASSERT_EQ(d.sessionStandIn->Calls("Notify").size(), 1u);

  const auto updates = d.sessionStandIn->Updates();
  ASSERT_GE(updates.size(), 3u);
  for (const auto& update : updates) {
    EXPECT_EQ(update.path, "/org/quorbit/quorbit/LauncherEntry");
    EXPECT_EQ(update.sender, d.name());
    EXPECT_EQ(update.args.value(0).toString(), kAppUri);
  }
  const QVariantMap first = PropertiesOf(updates.front());
  EXPECT_EQ(first.value("progress").toDouble(), 0.0);
  EXPECT_TRUE(first.value("progress-visible").toBool());
  const QVariantMap end = PropertiesOf(updates.back());
  EXPECT_FALSE(end.value("progress-visible", true).toBool());
  EXPECT_TRUE(end.value("urgent").toBool()) << "the window is in the background";
  EXPECT_FALSE(end.contains("progress"));

  std::vector<double> progress = ProgressOf(updates);
  ASSERT_FALSE(progress.empty());
  for (size_t i = 1; i < progress.size(); ++i)
    EXPECT_LE(progress[i - 1], progress[i]) << "update " << i << " went down";
  EXPECT_EQ(progress.back(), 1.0) << "the last value before the end";
  // The reports came far faster than four a second: most of them were folded into the next.
  EXPECT_LT(progress.size(), static_cast<size_t>(reports / 2));

  const auto notify = d.sessionStandIn->Calls("Notify").front();
  EXPECT_EQ(notify.sender, d.name());
  ASSERT_EQ(notify.args.size(), 8);
  EXPECT_EQ(notify.args[0].toString(), "quorbit");
  EXPECT_EQ(notify.args[1].toUInt(), 0u) << "replaces nothing";
  EXPECT_EQ(notify.args[2].toString(), "quorbit") << "the icon";
  EXPECT_EQ(notify.args[3].toString(), "12 files converted");
  EXPECT_EQ(notify.args[4].toString(), "");
  const QStringList actions = notify.args[5].toStringList();
  ASSERT_EQ(actions.size() % 2, 0) << actions.join(',').toStdString();
  EXPECT_TRUE(actions.indexOf("default") % 2 == 0) << actions.join(',').toStdString();
  const int open = actions.indexOf("open-folder");
  ASSERT_TRUE(open >= 0 && open % 2 == 0) << actions.join(',').toStdString();
  EXPECT_EQ(actions.value(open + 1), "Open Folder");
  EXPECT_EQ(notify.args[6].toMap().value("desktop-entry").toString(), "org.quorbit.quorbit");
}

// However a batch ends, the inhibitor goes and the progress is hidden; only a batch that ran
// to its end with the window in the background asks for attention and notifies.
struct EndCase {
  const char* name;
  enum { kEndedInBackground, kEndedInFront, kStopped } how;
  bool notifies;
};

void PrintTo(const EndCase& row, std::ostream* out) {
  *out << row.name;
}

class EndOfBatch : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndOfBatch, ReleasesTheInhibitorAndHidesTheProgress) {
  const EndCase& row = GetParam();
  Desktop d(kDesktop, {});
  d.desktop->BatchStarted(3);
  ASSERT_TRUE(Eventually([&] { return d.sessionStandIn->Calls("Inhibit").size() == 1; }));
  const QString handle = HandleOf(d.sessionStandIn->Calls("Inhibit").front());
  d.desktop->BatchProgress(0.5);
  switch (row.how) {
    case EndCase::kEndedInBackground:
      d.desktop->BatchEnded(2, 1, "no video stream", "/tmp/out", false);
      break;
    case EndCase::kEndedInFront:
      d.desktop->BatchEnded(2, 1, "no video stream", "/tmp/out", true);
      break;
    case EndCase::kStopped:
      d.desktop->BatchStopped();
      break;
  }
  EXPECT_TRUE(Eventually([&] { return !ClosedHandles(*d.sessionStandIn).empty(); }));
  d.Barrier();
  EXPECT_EQ(ClosedHandles(*d.sessionStandIn), std::vector<QString>{handle});
  EXPECT_EQ(d.sessionStandIn->Calls("Notify").size(), row.notifies ? 1u : 0u);
  const auto updates = d.sessionStandIn->Updates();
  ASSERT_GE(updates.size(), 2u);
  const QVariantMap end = PropertiesOf(updates.back());
  EXPECT_FALSE(end.value("progress-visible", true).toBool());
  EXPECT_EQ(end.value("urgent", false).toBool(), row.notifies);

  // The next batch shows its progress again and no longer asks for attention.
  d.desktop->BatchStarted(1);
  d.Barrier();
  const QVariantMap next = PropertiesOf(d.sessionStandIn->Updates().back());
  EXPECT_TRUE(next.value("progress-visible").toBool());
  EXPECT_FALSE(next.value("urgent", true).toBool());
}

INSTANTIATE_TEST_SUITE_P(DesktopSession, EndOfBatch,
                         ::testing::Values(EndCase{"ended in the background",
                                                   EndCase::kEndedInBackground, true},
                                           EndCase{"ended in front", EndCase::kEndedInFront, false},
                                           EndCase{"stopped", EndCase::kStopped, false}),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                           return testing_support::AsTestName(info.param.name);
                         });

// Batch after batch in the background: each notification replaces the one before and says
// the counts, with the first failure's reason when there was a failure.
TEST(DesktopSession, EachNotificationReplacesTheLastAndSaysTheCounts) {
  struct Row {
    int converted, failed;
    const char* reason;
    const char* summary;
    const char* body;
  };
  const Row rows[] = {
      {12, 0, "", "12 files converted", ""},
      {1, 0, "", "1 file converted", ""},
      {11, 1, "the source has no video stream", "11 converted, 1 failed",
       "the source has no video stream"},
      {0, 2, "the encoder ended without a report", "0 converted, 2 failed",
       "the encoder ended without a report"},
      {3, 0, "a reason left from before", "3 files converted", ""},
  };
  Desktop d(kDesktop, {});
  uint lastId = 0;
  size_t n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.summary);
    d.desktop->BatchStarted(row.converted + row.failed);
    d.desktop->BatchEnded(row.converted, row.failed, row.reason, "/tmp/out", false);
    ++n;
    ASSERT_TRUE(Eventually([&] { return d.sessionStandIn->Calls("Notify").size() == n; }));
    const auto notify = d.sessionStandIn->Calls("Notify").back();
    EXPECT_EQ(notify.args.value(1).toUInt(), lastId);
    EXPECT_EQ(notify.args.value(3).toString(), row.summary);
    EXPECT_EQ(notify.args.value(4).toString(), row.body);
    // The desktop has read the answer once it acts on the server's next signal, an action.
    const uint id = notify.replied.value(0).toUInt();
    ASSERT_NE(id, lastId);
    lastId = id;
    d.sessionStandIn->InvokeAction(id, "default");
    ASSERT_TRUE(Eventually([&] { return d.raised == static_cast<int>(n); }));
  }
}

// The notification's actions reach the window: "default" raises it, "open-folder" opens the
// batch's output folder, its bytes as they were (not UTF-8 here). An action of another
// notification, or one another program says, is not ours.
TEST(DesktopSession, TheNotificationsActionsRaiseTheWindowAndOpenTheFolder) {
  Desktop d(kDesktop, {});
  const std::string folder = "/tmp/quorbit out/bad\xff\xfename & <dir>/";
  d.desktop->BatchStarted(2);
  d.desktop->BatchEnded(2, 0, "", folder, false);
  ASSERT_TRUE(Eventually([&] { return d.sessionStandIn->Calls("Notify").size() == 1; }));
  const uint id = d.sessionStandIn->Calls("Notify").front().replied.value(0).toUInt();
  // The answer carrying the id reaches the desktop before any signal the server sends later.

  // The same id, said by another program on the bus; once the bus has answered that
  // program's next call, it has passed the signal on.
  BusConnection other(d.sessionAddress());
  QDBusMessage foreign = QDBusMessage::createSignal(
      "/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked");
  foreign << id << QString("open-folder");
  ASSERT_TRUE(other.get().send(foreign));
  other.get().call(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "GetId"));
  // Another notification's id, from the server.
  d.sessionStandIn->InvokeAction(id + 1, "open-folder");
  d.sessionStandIn->InvokeAction(id, "open-folder");
  d.sessionStandIn->InvokeAction(id, "default");
  // The server's signals arrive in the order it sent them: the last one seen, all are.
  ASSERT_TRUE(Eventually([&] { return d.raised == 1; }));
  EXPECT_EQ(d.opened, std::vector<std::string>{folder});
}

// The body (the first failure's reason, which may name a folder with '&' or '<' in it) is
// escaped for a server that renders markup in it, and sent as it is to one that would show
// the escapes.
TEST(DesktopSession, TheBodyIsEscapedOnlyForAServerThatRendersMarkup) {
  struct Row {
    bool markup;
    const char* reason;
    const char* body;
  };
  const char kReason[] = "cannot write \"/tmp/Tom & Jerry <best>/a.mp3\": it's read-only";
  const Row rows[] = {
      {true, kReason, "cannot write \"/tmp/Tom &amp; Jerry &lt;best&gt;/a.mp3\": it's read-only"},
      {false, kReason, kReason},
      {true, "the encoder failed", "the encoder failed"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.markup ? "markup: " : "plain: ") + row.reason);
    Services services = kDesktop;
    services.bodyMarkup = row.markup;
    Desktop d(services, {});
    d.desktop->BatchStarted(2);
    d.desktop->BatchEnded(1, 1, row.reason, "/tmp/out", false);
    ASSERT_TRUE(Eventually([&] { return d.sessionStandIn->Calls("Notify").size() == 1; }));
    const auto notify = d.sessionStandIn->Calls("Notify").front();
    EXPECT_EQ(notify.args.value(3).toString(), "1 converted, 1 failed");
    EXPECT_EQ(notify.args.value(4).toString().toStdString(), row.body);
    EXPECT_TRUE(notify.args.value(5).toStringList().contains("open-folder"));
  }
}

// Each way in turn until one grants: the portal (whose Response says whether its back end
// granted at all), login1 on the system bus, the power manager, the screen saver. The one
// that grants holds while the batch runs and is let go its own way at the end. Without any
// of them a batch runs all the same, without an inhibitor.
enum class Way { kPortal, kLogin1, kPowerManager, kScreenSaver, kNone };

enum Offer : unsigned {
  kPortalGrants = 1,
  kPortalRefuses = 2,
  kLogin1 = 4,
  kPowerManager = 8,
  kScreenSaver = 16,
  kScreenSaverRefuses = 32,
};

Services Offering(unsigned offers) {
  Services s;
  s.portal = offers & kPortalGrants;
  s.portalRefuses = offers & kPortalRefuses;
  s.login1 = offers & kLogin1;
  s.powerManager = offers & kPowerManager;
  s.screenSaver = offers & kScreenSaver;
  s.screenSaverRefuses = offers & kScreenSaverRefuses;
  return s;
}

const char* PathOf(Way way) {
  switch (way) {
    case Way::kPortal:
      return "/org/freedesktop/portal/desktop";
    case Way::kLogin1:
      return "/org/freedesktop/login1";
    case Way::kPowerManager:
      return "/org/freedesktop/PowerManagement/Inhibit";
    case Way::kScreenSaver:
      return "/org/freedesktop/ScreenSaver";
    case Way::kNone:
      break;
  }
  return "";
}

// The Inhibit calls a way's stand-in has had.
std::vector<DesktopStandIn::Event> InhibitsOf(const DesktopStandIn& standIn, Way way) {
  std::vector<DesktopStandIn::Event> out;
  for (const auto& call : standIn.Calls("Inhibit"))
    if (call.path == PathOf(way)) out.push_back(call);
  return out;
}

struct WayCase {
  const char* name;
  unsigned onSession;
  unsigned onSystem;
  bool systemBus;
  Way expected;
  size_t asked;  // Inhibit calls the stand-ins had in all
};

void PrintTo(const WayCase& row, std::ostream* out) {
  *out << row.name;
}

class InhibitorWays : public ::testing::TestWithParam<WayCase> {};

TEST_P(InhibitorWays, OneInhibitorHeldWhileConvertingAndLetGoAtTheEnd) {
  const WayCase& row = GetParam();
  Desktop d(Offering(row.onSession), Offering(row.onSystem), row.systemBus);
  d.desktop->BatchStarted(3);
  DesktopStandIn& standIn = row.expected == Way::kLogin1 ? *d.systemStandIn : *d.sessionStandIn;
  const auto asked = [&] {
    return d.sessionStandIn->Calls("Inhibit").size() + d.systemStandIn->Calls("Inhibit").size();
  };
  const QString reason = "Converting 3 files";
  if (row.expected == Way::kNone) {
    ASSERT_TRUE(Eventually([&] { return asked() == row.asked; })) << asked();
  } else {
    ASSERT_TRUE(Eventually([&] { return !InhibitsOf(standIn, row.expected).empty(); }));
    const auto call = InhibitsOf(standIn, row.expected).front();
    if (row.expected != Way::kLogin1) {
      EXPECT_EQ(call.sender, d.name());
    }
    switch (row.expected) {
      case Way::kPortal:
        ASSERT_EQ(call.args.size(), 3);
        EXPECT_EQ(call.args[2].toMap().value("reason").toString(), reason);
        break;
      case Way::kLogin1:
        EXPECT_EQ(call.args, (QVariantList{"sleep:idle", "quorbit", reason, "block"}));
        break;
      default:
        EXPECT_EQ(call.args, (QVariantList{"quorbit", reason}));
        break;
    }
  }
  // Held while the batch runs.
  d.desktop->BatchProgress(0.5);
  d.Barrier();
  EXPECT_TRUE(ClosedHandles(*d.sessionStandIn).empty());
  EXPECT_TRUE(d.sessionStandIn->Calls("UnInhibit").empty());
  if (row.expected == Way::kLogin1) {
    EXPECT_FALSE(d.systemStandIn->Login1Released());
  }

  d.desktop->BatchStopped();
  switch (row.expected) {
    case Way::kPortal: {
      const QString handle = HandleOf(InhibitsOf(standIn, Way::kPortal).front());
      EXPECT_TRUE(Eventually([&] { return ClosedHandles(*d.sessionStandIn).size() == 1; }));
      EXPECT_EQ(ClosedHandles(*d.sessionStandIn), std::vector<QString>{handle});
      break;
    }
    case Way::kLogin1:
      EXPECT_TRUE(Eventually([&] { return d.systemStandIn->Login1Released(); }))
          << "the descriptor login1 gave is still open";
      break;
    case Way::kPowerManager:
    case Way::kScreenSaver: {
      ASSERT_TRUE(Eventually([&] { return d.sessionStandIn->Calls("UnInhibit").size() == 1; }));
      const auto release = d.sessionStandIn->Calls("UnInhibit").front();
      EXPECT_EQ(release.path, PathOf(row.expected));
      EXPECT_EQ(release.args,
                QVariantList{InhibitsOf(standIn, row.expected).front().replied.value(0)});
      break;
    }
    case Way::kNone:
      break;
  }
  // Let go once; the ways after the one that held were never asked; the launcher entry heard
  // the batch whatever the inhibitor did.
  d.Barrier();
  EXPECT_LE(ClosedHandles(*d.sessionStandIn).size() + d.sessionStandIn->Calls("UnInhibit").size(),
            1u);
  EXPECT_EQ(asked(), row.asked);
  EXPECT_GE(d.sessionStandIn->Updates().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    DesktopSession, InhibitorWays,
    ::testing::Values(
        WayCase{"the portal", kPortalGrants | kPowerManager | kScreenSaver, kLogin1, true,
                Way::kPortal, 1},
        WayCase{"a portal that refuses, then login1", kPortalRefuses | kPowerManager | kScreenSaver,
                kLogin1, true, Way::kLogin1, 2},
        WayCase{"no portal, then login1", kScreenSaver, kLogin1, true, Way::kLogin1, 1},
        WayCase{"a portal that refuses, no login1, then the power manager",
                kPortalRefuses | kPowerManager | kScreenSaver, 0, true, Way::kPowerManager, 2},
        WayCase{"no portal, no login1, no power manager, then the screen saver", kScreenSaver, 0,
                true, Way::kScreenSaver, 1},
        WayCase{"no portal, no system bus, then the screen saver", kScreenSaver, 0, false,
                Way::kScreenSaver, 1},
        WayCase{"every way refuses", kPortalRefuses | kScreenSaverRefuses, 0, true, Way::kNone, 2}),
    [](const ::testing::TestParamInfo<WayCase>& info) {
      return testing_support::AsTestName(info.param.name);
    });

// A way that has not answered by its deadline is passed over for the next. What it grants
// afterwards is let go at once when another way holds by then or the batch has ended: no
// inhibitor is left behind, and the batch's own is let go at its end.
struct LateCase {
  const char* name;
  unsigned onSession;
  unsigned onSystem;
  Way late;         // its answers (the portal: its Response) are held back
  Way next;         // asked once the late way's deadline has passed
  bool nextGrants;  // ... and grants
  bool ended;       // the batch ends before the late answer comes
};

void PrintTo(const LateCase& row, std::ostream* out) {
  *out << row.name;
}

class LateGrant : public ::testing::TestWithParam<LateCase> {};

// Whether the stand-in has had `way`'s inhibitor let go, the one it granted in `inhibit`.
bool LetGo(Desktop& d, Way way, const DesktopStandIn::Event& inhibit) {
  switch (way) {
    case Way::kPortal:
      for (const QString& handle : ClosedHandles(*d.sessionStandIn))
        if (handle == HandleOf(inhibit)) return true;
      return false;
    case Way::kLogin1:
      return d.systemStandIn->Login1Released();
    default:
      for (const auto& call : d.sessionStandIn->Calls("UnInhibit"))
        if (call.path == PathOf(way) && call.args == QVariantList{inhibit.replied.value(0)})
          return true;
      return false;
  }
}

TEST_P(LateGrant, IsLetGoAndNothingIsLeftHeld) {
  const LateCase& row = GetParam();
  Desktop d(Offering(row.onSession), Offering(row.onSystem));
  d.desktop->answerDeadlineMs = 200;
  DesktopStandIn& late = row.late == Way::kLogin1 ? *d.systemStandIn : *d.sessionStandIn;
  // The portal answers the call at once but its back end's Response late.
  late.HoldReplies(row.late == Way::kPortal ? "/org/freedesktop/portal/desktop/request"
                                            : PathOf(row.late));
  d.desktop->BatchStarted(2);
  ASSERT_TRUE(Eventually([&] { return !InhibitsOf(late, row.late).empty(); }));
  // The next way asked: the late one's deadline has passed. Where both are on one stand-in,
  // the next one's answer reaches the desktop before the late one, released after it.
  DesktopStandIn& next = row.next == Way::kLogin1 ? *d.systemStandIn : *d.sessionStandIn;
  ASSERT_TRUE(Eventually([&] { return !InhibitsOf(next, row.next).empty(); }))
      << "the way after the late one was not asked";
  if (row.ended) d.desktop->BatchStopped();

  late.ReleaseHeld();
  const auto lateCall = InhibitsOf(late, row.late).front();
  EXPECT_TRUE(Eventually([&] { return LetGo(d, row.late, lateCall); }))
      << "the late inhibitor was not let go";
  if (!row.ended) d.desktop->BatchStopped();
  if (row.nextGrants) {
    EXPECT_TRUE(Eventually([&] { return LetGo(d, row.next, InhibitsOf(next, row.next).front()); }))
        << "the next way's inhibitor was not let go at the end";
  }
}

INSTANTIATE_TEST_SUITE_P(
    DesktopSession, LateGrant,
    ::testing::Values(LateCase{"the portal's Response late while the power manager holds",
                               kPortalGrants | kPowerManager, 0, Way::kPortal, Way::kPowerManager,
                               true, false},
                      LateCase{"the power manager late while the screen saver holds",
                               kPowerManager | kScreenSaver, 0, Way::kPowerManager,
                               Way::kScreenSaver, true, false},
                      LateCase{"login1 late, after the batch's end", kPowerManager, kLogin1,
                               Way::kLogin1, Way::kPowerManager, true, true},
                      LateCase{"the power manager late, after the batch's end",
                               kPowerManager | kScreenSaverRefuses, 0, Way::kPowerManager,
                               Way::kScreenSaver, false, true}),
    [](const ::testing::TestParamInfo<LateCase>& info) {
      return testing_support::AsTestName(info.param.name);
    });

// The desktop's services answer when they answer: the window's thread never waits for them.
// A batch stopped before the portal has answered closes its request at once (the portal takes
// the Close after the Inhibit); the next batch's request, answered later, is held until its end.
TEST(DesktopSession, LateAnswersNeitherBlockNorLeaveAnInhibitorBehind) {
  Desktop d(kDesktop, {});
  d.sessionStandIn->HoldReplies();
  d.desktop->BatchStarted(5);
  ASSERT_TRUE(Eventually([&] { return d.sessionStandIn->Calls("Inhibit").size() == 1; }));
  d.desktop->BatchStopped();
  d.desktop->BatchStarted(6);
  ASSERT_TRUE(Eventually([&] { return d.sessionStandIn->Calls("Inhibit").size() == 2; }));
  const auto inhibits = d.sessionStandIn->Calls("Inhibit");
  EXPECT_EQ(inhibits[1].args.value(2).toMap().value("reason").toString(), "Converting 6 files");
  EXPECT_NE(HandleOf(inhibits[0]), HandleOf(inhibits[1]));
  ASSERT_TRUE(Eventually([&] { return ClosedHandles(*d.sessionStandIn).size() == 1; }));
  EXPECT_EQ(ClosedHandles(*d.sessionStandIn).front(), HandleOf(inhibits[0]))
      << "the stopped batch's request";

  d.sessionStandIn->ReleaseHeld();
  d.desktop->BatchProgress(0.5);
  d.desktop->BatchStopped();
  ASSERT_TRUE(Eventually([&] { return ClosedHandles(*d.sessionStandIn).size() >= 2; }));
  d.Barrier();
  EXPECT_EQ(ClosedHandles(*d.sessionStandIn),
            (std::vector<QString>{HandleOf(inhibits[0]), HandleOf(inhibits[1])}));
}

// The notification server may answer Notify late (busy, or frozen past the batch's end): the
// id is taken whenever it comes, and an action said for it before the answer got here is done
// once it has; until then the notification shown before keeps its own folder.
TEST(DesktopSession, ANotificationsActionsWorkHoweverLateItsIdComes) {
  Desktop d(kDesktop, {});
  d.desktop->BatchStarted(1);
  d.desktop->BatchEnded(1, 0, "", "/tmp/first", false);
  ASSERT_TRUE(Eventually([&] { return d.sessionStandIn->Calls("Notify").size() == 1; }));
  const uint first = d.sessionStandIn->Calls("Notify").back().replied.value(0).toUInt();

  d.sessionStandIn->HoldReplies("/org/freedesktop/Notifications");
  d.desktop->BatchStarted(1);
  d.desktop->BatchEnded(1, 0, "", "/tmp/second", false);
  ASSERT_TRUE(Eventually([&] { return d.sessionStandIn->Calls("Notify").size() == 2; }));
  const uint second = d.sessionStandIn->Calls("Notify").back().replied.value(0).toUInt();
  ASSERT_NE(first, second);
  d.sessionStandIn->InvokeAction(first, "open-folder");
  ASSERT_TRUE(Eventually([&] { return d.opened.size() == 1; }));
  EXPECT_EQ(d.opened.front(), "/tmp/first");
  // The second notification's action overtakes the answer that names its id.
  d.sessionStandIn->InvokeAction(second, "open-folder");
  d.sessionStandIn->ReleaseHeld();
  ASSERT_TRUE(Eventually([&] { return d.opened.size() == 2; })) << "the early action was lost";
  EXPECT_EQ(d.opened.back(), "/tmp/second");
  d.sessionStandIn->InvokeAction(second, "default");
  EXPECT_TRUE(Eventually([&] { return d.raised == 1; }));
}

// Where the environment names no session bus, one is used only where a desktop keeps it
// ($XDG_RUNTIME_DIR/bus, a socket); otherwise none at all, and none is started.
TEST(DesktopSession, NoSessionBusIsStartedWhereThereIsNone) {
  testing_support::TempDir withBus, withoutBus, withAFile;
  const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listening, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = withBus.File("bus");
  ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  testing_support::WriteWholeFile(withAFile.File("bus"), "");
  struct Row {
    const char* name;
    std::optional<std::string> address;
    std::optional<std::string> runtime;
    std::optional<std::string> expected;
  };
  const Row rows[] = {
      {"an address", std::string("unix:path=/run/user/1000/bus"), withoutBus.path(),
       std::string("unix:path=/run/user/1000/bus")},
      {"no address, the runtime folder's bus", std::nullopt, withBus.path(), std::nullopt},
      {"an empty address, the runtime folder's bus", std::string(), withBus.path(), std::string()},
      {"no address, an empty runtime folder", std::nullopt, withoutBus.path(),
       std::string("disabled:")},
      {"an empty address, a file named bus", std::string(), withAFile.path(),
       std::string("disabled:")},
      {"no address, no runtime folder", std::nullopt, std::nullopt, std::string("disabled:")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing_support::ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", row.address);
    testing_support::ScopedEnv runtime("XDG_RUNTIME_DIR", row.runtime);
    DesktopSession::NoSessionBusUnlessThereIsOne();
    const char* now = getenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(now ? std::optional<std::string>(now) : std::nullopt, row.expected);
  }
  close(listening);
}

// No session bus at all (its address leads nowhere): every call returns, nothing is sent,
// nothing is printed, and the window's callbacks are never called.
TEST(DesktopSession, WithoutASessionBusNothingHappens) {
  ASSERT_FALSE(QDBusConnection::sessionBus().isConnected()) << "this program reached a bus";
  static std::vector<QString> printed;
  printed.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& text) { printed.push_back(text); });
  int called = 0;
  {
    DesktopSession desktop;
    desktop.raiseWindow = [&] { ++called; };
    desktop.openFolder = [&](const std::string&) { ++called; };
    desktop.BatchStarted(4);
    for (int i = 1; i <= 100; ++i) desktop.BatchProgress(i / 100.0);
    desktop.BatchEnded(3, 1, "no video stream", "/tmp/out", false);
    desktop.BatchStarted(1);
    desktop.BatchProgress(0.5);
    desktop.BatchStopped();
    desktop.BatchStarted(1);
    // Whatever the object left to its timers runs out.
    bool done = false;
    QTimer::singleShot(600, [&] { done = true; });
    EXPECT_TRUE(Eventually([&] { return done; }));
  }
  qInstallMessageHandler(previous);
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(printed.empty()) << printed.front().toStdString();
}

}  // namespace
