// What the desktop hears of the window's batches, end to end: the real window, runner and
// encoder, a DesktopSession wired to the window as the program wires it, and stand-ins for
// the desktop's services (the notification server and the portal's Inhibit, and a listener
// for the launcher entry's updates) on a session bus of the test's own.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "desktop/desktop_support.h"
#include "live_window_support.h"
#include "main/desktop_session.h"
#include "main/local_path.h"
#include "main/window_wiring.h"

namespace {

using desktop_testing::BusConnection;
using desktop_testing::ClosedHandles;
using desktop_testing::DesktopStandIn;
using desktop_testing::Eventually;
using desktop_testing::ProgressOf;
using desktop_testing::PropertiesOf;
using gui_testing::BatchOver;
using gui_testing::LiveWindow;
using gui_testing::ProcessesOfThisSystemFolder;
using gui_testing::VisibleRows;
using gui_testing::WaitFor;
using quorbit::DesktopSession;
using quorbit::JobQueue;
using quorbit::TForm1;
using testing_support::FileExists;
using testing_support::MakeFlv;
using testing_support::PrivateSessionBus;
using testing_support::PrivateSystemFolder;
using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

using Rows = std::vector<std::string>;

const std::string kFake = QUORBIT_TEST_BIN_DIR "fake_encoder";
const char kNowhere[] = "unix:path=/nonexistent/quorbit-test-bus";
const char kLauncherPath[] = "/org/quorbit/quorbit/LauncherEntry";
const char kAppUri[] = "application://org.quorbit.quorbit.desktop";

std::string ShellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

QStringList AsChosen(const std::vector<std::string>& paths) {
  QStringList out;
  for (const std::string& path : paths) out << QString::fromStdString(path);
  return out;
}

Rows Statuses(const TForm1& form) {
  Rows out;
  for (const auto& row : VisibleRows(form)) out.push_back(row[2]);
  return out;
}

// From now on each conversion's encoder writes its pid to `started`, waits until `gate`
// exists, and only then hands over to the real encoder: the batch is known to be under way
// for as long as the test keeps the file away.
void GateEncoder(TForm1& form, const std::string& started, const std::string& gate) {
  WriteWholeFile(form.encoderPath, "#!/bin/sh\n" + ShellQuoted(kFake) + " " +
                                       ShellQuoted("pidfile:" + started) + " " +
                                       ShellQuoted("await:" + gate) + " || exit 1\nexec " +
                                       ShellQuoted(QUORBIT_FFMPEG) + " \"$@\"\n");
  chmod(form.encoderPath.c_str(), 0755);
}

// Another top-level window takes the activation from the form, or the form takes it back.
// The offscreen platform activates the window shown last, as a window manager would.
void MakeFormActive(TForm1& form, QWidget& other, bool active) {
  if (active) {
    form.activateWindow();
  } else {
    other.setWindowTitle("another window");
    other.resize(200, 100);
    other.show();
    other.activateWindow();
  }
  ASSERT_TRUE(WaitFor([&] { return form.isActiveWindow() == active; }))
      << "the form is " << (form.isActiveWindow() ? "" : "not ") << "the active window";
}

// A private system folder, a live window in a program folder of its own, a session bus of
// the test's own with the notification server and the portal on it, and the program's
// DesktopSession on that bus (no system bus), wired to the window as quorbit_main wires it.
class DesktopBatch {
 public:
  DesktopBatch() {
    EXPECT_TRUE(bus_.started()) << bus_.error();
    DesktopStandIn::Services services;
    services.notifications = true;
    services.portal = true;
    standIn = std::make_unique<DesktopStandIn>(bus_.address(), services);
    EXPECT_TRUE(standIn->ready()) << "the stand-in could not own the services' names";
    connection_ = std::make_unique<BusConnection>(bus_.address());
    EXPECT_TRUE(connection_->get().isConnected());
    EXPECT_FALSE(noSystemBus_.get().isConnected());
    window = std::make_unique<LiveWindow>();
    desktop = std::make_unique<DesktopSession>(connection_->get(), noSystemBus_.get());
    quorbit::ConnectDesktopSession(desktop.get(), &window->form());
    window->form().suimp3RadioButton->click();
    window->form().suiOutputDirectoryEdit->setText(QString::fromStdString(out.path()));
  }
  ~DesktopBatch() {
    window.reset();
    desktop.reset();
    // Runners tear down for about a second after their last report; none outlives the test.
    EXPECT_TRUE(
        WaitFor([] { return ProcessesOfThisSystemFolder().empty(); }, std::chrono::seconds(20)))
        << "a runner or an encoder is left";
    standIn.reset();
  }

  TForm1& form() { return window->form(); }
  // The desktop's own name on the bus: what the stand-in sees as the sender.
  QString name() { return connection_->get().baseService(); }

  // Waits until everything the desktop has sent so far has reached the stand-in.
  void Barrier() { ASSERT_TRUE(standIn->ReceivedAllFrom(connection_->get())); }

  // The clips of a batch, made by the real encoder: a and c with sound, b a picture alone.
  std::vector<std::string> ThreeClips() {
    std::vector<std::string> clips;
    for (const char* name : {"a", "b", "c"}) {
      const std::string path = media.File(std::string(name) + ".flv");
      EXPECT_TRUE(MakeFlv(path, 2, name[0] != 'b')) << path;
      clips.push_back(path);
    }
    return clips;
  }

 private:
  PrivateSystemFolder system_;
  PrivateSessionBus bus_;
  BusConnection noSystemBus_{kNowhere};
  std::unique_ptr<BusConnection> connection_;

 public:
  TempDir media, out, dir;
  std::unique_ptr<DesktopStandIn> standIn;
  std::unique_ptr<LiveWindow> window;
  std::unique_ptr<DesktopSession> desktop;
};

// A batch of three clips run to its end: one converted, one failing as the real encoder fails
// it (a picture alone has nothing to put in an MP3), and one skipped, its output there
// already, so that the batch reaches its end in the same moment as its last progress. The
// inhibitor is asked for at Convert, held while the batch is under way and let go at its
// end; the launcher's progress never goes down, reaches 1 and is then hidden. With the window in
// the background the launcher asks for attention and one notification says the rows' counts and the
// failure's reason, and its Open Folder opens the output folder through the window's opener; with
// the window in front, none.
struct FrontCase {
  const char* name;
  bool windowActive;
};

void PrintTo(const FrontCase& row, std::ostream* out) {
  *out << row.name;
}

class WindowBatch : public ::testing::TestWithParam<FrontCase> {};

TEST_P(WindowBatch, InhibitorProgressAndNotificationFollowTheBatch) {
  const FrontCase& row = GetParam();
  DesktopBatch d;
  TForm1& form = d.form();
  ASSERT_TRUE(d.window->Add(AsChosen(d.ThreeClips())));
  ASSERT_EQ(Statuses(form), (Rows{"Ready", "Ready", "Ready"}));
  form.suioverwriteCheckBox->setChecked(false);
  WriteWholeFile(d.out.File("c.mp3"), "converted before");

  QWidget other;
  MakeFormActive(form, other, row.windowActive);
  int ends = 0;
  bool activeAtEnd = !row.windowActive;
  QObject::connect(&form.queue(), &JobQueue::batchEnded, &form, [&] {
    ++ends;
    activeAtEnd = form.isActiveWindow();
  });
  const std::string started = d.dir.File("started"), gate = d.dir.File("gate");
  GateEncoder(form, started, gate);

  QTest::mouseClick(form.suiconvertButton, Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return FileExists(started); })) << "no conversion started";
  ASSERT_TRUE(Eventually([&] { return !d.standIn->Calls("Inhibit").empty(); }))
      << "no inhibitor was asked for";
  d.Barrier();
  ASSERT_TRUE(form.isConverting());
  const auto inhibits = d.standIn->Calls("Inhibit");
  ASSERT_EQ(inhibits.size(), 1u);
  EXPECT_EQ(inhibits[0].path, "/org/freedesktop/portal/desktop");
  EXPECT_EQ(inhibits[0].sender, d.name());
  ASSERT_EQ(inhibits[0].args.size(), 3);
  EXPECT_EQ(inhibits[0].args[2].toMap().value("reason").toString(), "Converting 3 files");
  const QString handle = inhibits[0].replied.value(0).value<QDBusObjectPath>().path();
  EXPECT_TRUE(ClosedHandles(*d.standIn).empty()) << "let go while the batch runs";

  WriteWholeFile(gate, "");
  ASSERT_TRUE(WaitFor([&] { return BatchOver(form); }, std::chrono::seconds(120)));
  ASSERT_EQ(ends, 1);
  EXPECT_EQ(activeAtEnd, row.windowActive) << "the form's activation changed during the batch";
  const Rows statuses = Statuses(form);
  ASSERT_EQ(statuses, (Rows{"Done", "Failed", "Skipped"}));
  const QString reason = form.suiListView1->topLevelItem(1)->toolTip(0);
  EXPECT_FALSE(reason.isEmpty());

  EXPECT_TRUE(Eventually([&] { return !ClosedHandles(*d.standIn).empty(); }))
      << "the inhibitor was not let go";
  d.Barrier();
  EXPECT_EQ(ClosedHandles(*d.standIn), std::vector<QString>{handle});
  EXPECT_EQ(d.standIn->Calls("Inhibit").size(), 1u);

  const auto updates = d.standIn->Updates();
  ASSERT_GE(updates.size(), 2u);
  for (const auto& update : updates) {
    EXPECT_EQ(update.path, kLauncherPath);
    EXPECT_EQ(update.sender, d.name());
    EXPECT_EQ(update.args.value(0).toString(), kAppUri);
  }
  EXPECT_TRUE(PropertiesOf(updates.front()).value("progress-visible").toBool());
  const std::vector<double> progress = ProgressOf(updates);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), 0.0);
  for (size_t i = 1; i < progress.size(); ++i)
    EXPECT_LE(progress[i - 1], progress[i]) << "update " << i << " went down";
  EXPECT_EQ(progress.back(), 1.0) << "the last value before the end";
  const QVariantMap end = PropertiesOf(updates.back());
  EXPECT_FALSE(end.contains("progress"));
  EXPECT_FALSE(end.value("progress-visible", true).toBool());
  EXPECT_EQ(end.value("urgent", false).toBool(), !row.windowActive);

  const auto notifications = d.standIn->Calls("Notify");
  if (row.windowActive) {
    EXPECT_TRUE(notifications.empty()) << "the user saw the end in the window";
    return;
  }
  ASSERT_EQ(notifications.size(), 1u);
  const auto& notify = notifications.front();
  EXPECT_EQ(notify.sender, d.name());
  ASSERT_EQ(notify.args.size(), 8);
  // The rows' counts: every row but the failed one counts as converted.
  EXPECT_EQ(notify.args[3].toString(), "2 converted, 1 failed");
  EXPECT_EQ(notify.args[4].toString(), reason);
  const QStringList actions = notify.args[5].toStringList();
  const int openFolder = actions.indexOf("open-folder");
  ASSERT_TRUE(openFolder >= 0 && openFolder % 2 == 0) << actions.join(',').toStdString();
  EXPECT_EQ(actions.value(openFolder + 1), "Open Folder");

  // "Open Folder" opens the batch's output folder through the window's opener, once.
  ASSERT_TRUE(d.window->dialogs.opened.isEmpty()) << "the batch opened its folder by itself";
  d.standIn->InvokeAction(notify.replied.value(0).toUInt(), "open-folder");
  ASSERT_TRUE(Eventually([&] { return !d.window->dialogs.opened.isEmpty(); }))
      << "Open Folder opened nothing";
  ASSERT_EQ(d.window->dialogs.opened.size(), 1);
  const std::string opened =
      quorbit::LocalFileOfUrl(QUrl(d.window->dialogs.opened.front(), QUrl::StrictMode));
  std::error_code ec;
  EXPECT_TRUE(std::filesystem::equivalent(opened, d.out.path(), ec))
      << d.window->dialogs.opened.front().toStdString() << " is not " << d.out.path();
}

INSTANTIATE_TEST_SUITE_P(DesktopBatch, WindowBatch,
                         ::testing::Values(FrontCase{"window in the background", false},
                                           FrontCase{"window in front", true}),
                         [](const ::testing::TestParamInfo<FrontCase>& info) {
                           return testing_support::AsTestName(info.param.name);
                         });

// A batch cut short, by Stop or by SIGTERM's orderly shutdown, while its first conversion
// runs: the inhibitor is let go and the progress hidden, and nothing is notified or asks for
// attention, though the window is in the background.
struct CutCase {
  const char* name;
  int signal;  // 0: the Stop button
};

void PrintTo(const CutCase& row, std::ostream* out) {
  *out << row.name;
}

class BatchCutShort : public ::testing::TestWithParam<CutCase> {};

TEST_P(BatchCutShort, LetsGoOfTheInhibitorAndNotifiesNothing) {
  const CutCase& row = GetParam();
  DesktopBatch d;
  TForm1& form = d.form();
  ASSERT_TRUE(d.window->Add(AsChosen(d.ThreeClips())));
  ASSERT_EQ(form.suiListView1->topLevelItemCount(), 3);
  QWidget other;
  MakeFormActive(form, other, false);
  // The gate never opens: the first conversion is under way until the batch is cut short.
  const std::string started = d.dir.File("started");
  GateEncoder(form, started, d.dir.File("never"));

  QTest::mouseClick(form.suiconvertButton, Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return FileExists(started); })) << "no conversion started";
  ASSERT_TRUE(Eventually([&] { return !d.standIn->Calls("Inhibit").empty(); }))
      << "no inhibitor was asked for";
  const QString handle =
      d.standIn->Calls("Inhibit").front().replied.value(0).value<QDBusObjectPath>().path();
  ASSERT_TRUE(form.isConverting());

  if (row.signal == 0) {
    QTest::mouseClick(form.suiconvertButton, Qt::LeftButton);
  } else {
    ASSERT_TRUE(gui_testing::EndFromOutside(form, row.signal))
        << "the orderly shutdown did not end the event loop";
    EXPECT_TRUE(form.isShutDown());
  }
  // Stop is a request: the batch is over once the runner has answered it.
  ASSERT_TRUE(WaitFor([&] { return !form.isConverting(); })) << "the batch did not stop";

  EXPECT_TRUE(Eventually([&] { return !ClosedHandles(*d.standIn).empty(); }))
      << "the inhibitor was not let go";
  d.Barrier();
  EXPECT_EQ(ClosedHandles(*d.standIn), std::vector<QString>{handle});
  EXPECT_TRUE(d.standIn->Calls("Notify").empty());
  const auto updates = d.standIn->Updates();
  ASSERT_FALSE(updates.empty());
  const QVariantMap end = PropertiesOf(updates.back());
  EXPECT_FALSE(end.value("progress-visible", true).toBool());
  EXPECT_FALSE(end.value("urgent", false).toBool());
}

INSTANTIATE_TEST_SUITE_P(DesktopBatch, BatchCutShort,
                         ::testing::Values(CutCase{"Stop", 0}, CutCase{"SIGTERM", SIGTERM}),
                         [](const ::testing::TestParamInfo<CutCase>& info) {
                           return testing_support::AsTestName(info.param.name);
                         });

// With no session bus at all the desktop does nothing and the batch runs all the same: its
// rows, its end box, its outputs; nothing is opened.
TEST(DesktopBatchWithoutABus, TheBatchRunsWithoutTheDesktop) {
  PrivateSystemFolder system;
  ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", std::string(kNowhere));
  ScopedEnv systemBus("DBUS_SYSTEM_BUS_ADDRESS", std::string(kNowhere));
  TempDir media, out;
  LiveWindow window;
  TForm1& form = window.form();
  DesktopSession desktop;
  quorbit::ConnectDesktopSession(&desktop, &form);
  ASSERT_FALSE(QDBusConnection::sessionBus().isConnected())
      << "this process already had a session bus";

  std::vector<std::string> clips;
  for (const char* name : {"a", "b", "c"}) {
    clips.push_back(media.File(std::string(name) + ".flv"));
    ASSERT_TRUE(MakeFlv(clips.back(), 2, name[0] != 'b'));
  }
  ASSERT_TRUE(window.Add(AsChosen(clips)));
  form.suimp3RadioButton->click();
  form.suiOutputDirectoryEdit->setText(QString::fromStdString(out.path()));
  // In the background, so that the end takes the way of the notification.
  QWidget other;
  MakeFormActive(form, other, false);
  ASSERT_TRUE(window.Convert(std::chrono::seconds(120)));
  EXPECT_EQ(Statuses(form), (Rows{"Done", "Failed", "Done"}));
  ASSERT_FALSE(window.dialogs.messages.empty());
  EXPECT_EQ(window.dialogs.messages.back().text, "1 of 3 Flv files could not be converted!");
  EXPECT_GT(testing_support::ReadWholeFile(out.File("a.mp3")).size(), 0u);
  EXPECT_GT(testing_support::ReadWholeFile(out.File("c.mp3")).size(), 0u);
  EXPECT_TRUE(window.dialogs.opened.isEmpty());
  EXPECT_TRUE(
      WaitFor([] { return ProcessesOfThisSystemFolder().empty(); }, std::chrono::seconds(20)));
}

}  // namespace
