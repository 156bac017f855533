// What the desktop hears of a batch: the inhibitor, the launcher entry's progress and the
// notification at the end, against stand-ins for the desktop's services on private buses.
#include <stdlib.h>

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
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
    desktop->openFolder = [this](const QString& folder) { opened.push_back(folder); };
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
  std::vector<QString> opened;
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
// batch's output folder. An action of another notification, or one another program says, is
// not ours.
TEST(DesktopSession, TheNotificationsActionsRaiseTheWindowAndOpenTheFolder) {
  Desktop d(kDesktop, {});
  const QString folder = "/tmp/quorbit out/Videos";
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
  EXPECT_EQ(d.opened, std::vector<QString>{folder});
}

// Where no portal answers, login1 on the system bus holds the inhibitor, and where neither
// does, the screen saver; each is let go its own way. Without any of them a batch runs as
// before.
struct WayCase {
  const char* name;
  Services onSession;
  Services onSystem;
  bool systemBus;
  enum { kPortal, kLogin1, kScreenSaver, kNone } expected;
};

Services With(bool portal, bool portalRefuses, bool screenSaver, bool login1) {
  Services s;
  s.portal = portal;
  s.portalRefuses = portalRefuses;
  s.screenSaver = screenSaver;
  s.login1 = login1;
  return s;
}

void PrintTo(const WayCase& row, std::ostream* out) {
  *out << row.name;
}

class InhibitorWays : public ::testing::TestWithParam<WayCase> {};

TEST_P(InhibitorWays, OneInhibitorHeldWhileConvertingAndLetGoAtTheEnd) {
  const WayCase& row = GetParam();
  Desktop d(row.onSession, row.onSystem, row.systemBus);
  d.desktop->BatchStarted(3);
  const auto asked = [&] {
    return d.sessionStandIn->Calls("Inhibit").size() + d.systemStandIn->Calls("Inhibit").size();
  };
  const QString reason = "Converting 3 files";
  QString handle;
  uint cookie = 0;
  switch (row.expected) {
    case WayCase::kPortal:
      ASSERT_TRUE(Eventually([&] { return asked() == 1; }));
      ASSERT_EQ(d.sessionStandIn->Calls("Inhibit").size(), 1u);
      handle = HandleOf(d.sessionStandIn->Calls("Inhibit").front());
      break;
    case WayCase::kLogin1: {
      ASSERT_TRUE(Eventually([&] { return d.systemStandIn->Calls("Inhibit").size() == 1; }));
      const auto call = d.systemStandIn->Calls("Inhibit").front();
      EXPECT_EQ(call.path, "/org/freedesktop/login1");
      EXPECT_EQ(call.args, (QVariantList{"sleep:idle", "quorbit", reason, "block"}));
      break;
    }
    case WayCase::kScreenSaver: {
      ASSERT_TRUE(Eventually([&] {
        for (const auto& call : d.sessionStandIn->Calls("Inhibit"))
          if (call.path == "/org/freedesktop/ScreenSaver") return true;
        return false;
      }));
      const auto call = d.sessionStandIn->Calls("Inhibit").back();
      EXPECT_EQ(call.args, (QVariantList{"quorbit", reason}));
      cookie = call.replied.value(0).toUInt();
      break;
    }
    case WayCase::kNone:
      break;
  }
  // Held while the batch runs.
  d.desktop->BatchProgress(0.5);
  EXPECT_TRUE(ClosedHandles(*d.sessionStandIn).empty());
  EXPECT_TRUE(d.sessionStandIn->Calls("UnInhibit").empty());
  if (row.expected == WayCase::kLogin1) {
    EXPECT_FALSE(d.systemStandIn->Login1Released());
  }

  d.desktop->BatchStopped();
  switch (row.expected) {
    case WayCase::kPortal:
      EXPECT_TRUE(Eventually([&] { return ClosedHandles(*d.sessionStandIn).size() == 1; }));
      EXPECT_EQ(ClosedHandles(*d.sessionStandIn), std::vector<QString>{handle});
      break;
    case WayCase::kLogin1:
      EXPECT_TRUE(Eventually([&] { return d.systemStandIn->Login1Released(); }))
          << "the descriptor login1 gave is still open";
      break;
    case WayCase::kScreenSaver:
      ASSERT_TRUE(Eventually([&] { return d.sessionStandIn->Calls("UnInhibit").size() == 1; }));
      EXPECT_EQ(d.sessionStandIn->Calls("UnInhibit").front().args, QVariantList{cookie});
      break;
    case WayCase::kNone:
      break;
  }
  // Let go once, and the launcher entry heard the batch whatever the inhibitor did.
  d.Barrier();
  EXPECT_LE(ClosedHandles(*d.sessionStandIn).size() + d.sessionStandIn->Calls("UnInhibit").size(),
            1u);
  EXPECT_GE(d.sessionStandIn->Updates().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    DesktopSession, InhibitorWays,
    ::testing::Values(WayCase{"the portal", With(true, false, true, false),
                              With(false, false, false, true), true, WayCase::kPortal},
                      WayCase{"a portal that refuses, then login1", With(false, true, true, false),
                              With(false, false, false, true), true, WayCase::kLogin1},
                      WayCase{"no portal, then login1", With(false, false, true, false),
                              With(false, false, false, true), true, WayCase::kLogin1},
                      WayCase{"no portal, no login1, then the screen saver",
                              With(false, false, true, false), With(false, false, false, false),
                              true, WayCase::kScreenSaver},
                      WayCase{"no portal, no system bus, then the screen saver",
                              With(false, false, true, false),
                              {},
                              false,
                              WayCase::kScreenSaver}),
    [](const ::testing::TestParamInfo<WayCase>& info) {
      return testing_support::AsTestName(info.param.name);
    });

// The desktop's services answer when they answer: the window's thread never waits for them.
// The portal's answers are held back here until after the calls have returned; an inhibitor
// granted to a batch that has ended meanwhile, or to an older batch, is let go at once, and
// the current batch's is held until its end.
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
  EXPECT_TRUE(ClosedHandles(*d.sessionStandIn).empty());

  d.sessionStandIn->ReleaseHeld();
  ASSERT_TRUE(Eventually([&] { return ClosedHandles(*d.sessionStandIn).size() == 1; }));
  EXPECT_EQ(ClosedHandles(*d.sessionStandIn).front(), HandleOf(inhibits[0]))
      << "the stopped batch's inhibitor";
  d.desktop->BatchProgress(0.5);
  d.desktop->BatchStopped();
  ASSERT_TRUE(Eventually([&] { return ClosedHandles(*d.sessionStandIn).size() >= 2; }));
  EXPECT_EQ(ClosedHandles(*d.sessionStandIn),
            (std::vector<QString>{HandleOf(inhibits[0]), HandleOf(inhibits[1])}));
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
    desktop.openFolder = [&](const QString&) { ++called; };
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
