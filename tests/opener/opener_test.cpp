// Folders and pages reach the desktop's opener by the bytes of their names, through Qt's own
// way of opening things: the real window, runner and encoder, and the xdg-open of this test
// program (see opener_main.cpp), which records the arguments it was started with.
#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "desktop/desktop_support.h"
#include "gui/gui_support.h"
#include "gui/live_window_support.h"
#include "main/desktop_session.h"
#include "main/local_path.h"
#include "main/window_wiring.h"

namespace {

using desktop_testing::BusConnection;
using desktop_testing::DesktopStandIn;
using gui_testing::BatchOver;
using gui_testing::FakeDialogs;
using gui_testing::ProcessesOfThisSystemFolder;
using gui_testing::WaitFor;
using quorbit::TForm1;
using testing_support::PrivateSessionBus;
using testing_support::PrivateSystemFolder;
using testing_support::ReadWholeFile;
using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

using Argv = std::vector<std::string>;

// The boxes answered by the test, and every opening handed to the desktop for real.
class DesktopOpener : public FakeDialogs {
 public:
  bool OpenInShell(const QUrl& url) override {
    FakeDialogs::OpenInShell(url);
    return desktop_.OpenInShell(url);
  }

 private:
  quorbit::QtDialogs desktop_;
};

// The arguments of every xdg-open started so far with `folder` as its record folder, sorted.
std::vector<Argv> Openings(const std::string& folder) {
  std::vector<Argv> out;
  DIR* d = opendir(folder.c_str());
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    // "call-PID.part" is a record still being written.
    if (name.rfind("call-", 0) != 0 || name.find('.') != std::string::npos) continue;
    Argv argv;
    const std::string record = ReadWholeFile(folder + "/" + name);
    for (size_t start = 0, end; (end = record.find('\0', start)) != std::string::npos;
         start = end + 1)
      argv.push_back(record.substr(start, end - start));
    out.push_back(argv);
  }
  closedir(d);
  std::sort(out.begin(), out.end());
  return out;
}

// A program folder as a portable copy has it: norcel and the encoder package.
void InstallProgram(const std::string& app) {
  std::filesystem::create_symlink(QUORBIT_APP_DIR "norcel", app + "/norcel");
  gui_testing::InstallEncoderPackage(app);
}

// A batch into a folder whose name is not UTF-8, "open output directory when done" ticked and
// the window in the background: the end box opens the folder, and so does the notification's
// Open Folder; xdg-open is given the folder's own bytes, escaped, each time.
TEST(Opener, TheOutputFolderReachesXdgOpenByteForByte) {
  PrivateSystemFolder system;
  TempDir media, out, app, opened;
  ScopedEnv record("QUORBIT_TEST_OPENED", opened.path());
  const std::string folder = out.File("bad\xff\xfename dir");
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  const std::string expected = "file://" + out.path() + "/bad%FF%FEname%20dir/";

  PrivateSessionBus bus;
  ASSERT_TRUE(bus.started()) << bus.error();
  DesktopStandIn::Services services;
  services.notifications = true;
  DesktopStandIn standIn(bus.address(), services);
  ASSERT_TRUE(standIn.ready());
  BusConnection connection(bus.address());
  BusConnection noSystemBus("unix:path=/nonexistent/quorbit-test-bus");

  InstallProgram(app.path());
  DesktopOpener dialogs;
  quorbit::ProcessRunnerLink link(app.path() + "/");
  auto form = std::make_unique<TForm1>(&dialogs, &link, app.path());
  quorbit::DesktopSession desktop(connection.get(), noSystemBus.get());
  quorbit::ConnectDesktopSession(&desktop, form.get());
  form->show();
  ASSERT_TRUE(WaitFor([&] { return !form->Timer1->isActive(); }, std::chrono::seconds(20)))
      << "the encoder was not unpacked";

  const std::string clip = media.File("a.flv");
  ASSERT_TRUE(testing_support::MakeFlv(clip, 1));
  dialogs.fileChoices.push_back({QString::fromStdString(clip)});
  QTest::mouseClick(form->suiaddButton, Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return !form->isProbing() && form->hiddenRows().size() == 1; },
                      std::chrono::seconds(60)));
  form->suimp3RadioButton->click();
  // As the folder browser gives it: text, each byte that is not UTF-8 shown as U+FFFD.
  form->suiOutputDirectoryEdit->setText(quorbit::Text(folder));
  form->suiopenwhendoneCheckBox->setChecked(true);
  QWidget other;
  other.setWindowTitle("another window");
  other.resize(200, 100);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(WaitFor([&] { return other.isActiveWindow() && !form->isActiveWindow(); }))
      << "the window is still the active one";

  QTest::mouseClick(form->suiconvertButton, Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return BatchOver(*form); }, std::chrono::seconds(120)));
  EXPECT_GT(ReadWholeFile(folder + "/a.mp3").size(), 0u) << "the batch wrote nothing";
  ASSERT_TRUE(WaitFor([&] { return Openings(opened.path()).size() == 1; }))
      << "the end of the batch started no xdg-open";
  EXPECT_EQ(Openings(opened.path()), std::vector<Argv>{{expected}});

  ASSERT_TRUE(WaitFor([&] { return standIn.Calls("Notify").size() == 1; }))
      << "nothing was notified";
  standIn.InvokeAction(standIn.Calls("Notify").front().replied.value(0).toUInt(), "open-folder");
  ASSERT_TRUE(WaitFor([&] { return Openings(opened.path()).size() == 2; }))
      << "Open Folder started no xdg-open";
  EXPECT_EQ(Openings(opened.path()), (std::vector<Argv>{{expected}, {expected}}));

  form.reset();
  EXPECT_TRUE(
      WaitFor([] { return ProcessesOfThisSystemFolder().empty(); }, std::chrono::seconds(20)))
      << "a runner, an encoder or an xdg-open is left";
}

// The help pages of a copy whose program folder is named in bytes that are not UTF-8 open as
// those bytes, escaped.
TEST(Opener, HelpPagesReachXdgOpenByteForByte) {
  PrivateSystemFolder system;
  TempDir base, opened;
  ScopedEnv record("QUORBIT_TEST_OPENED", opened.path());
  const std::string app = base.File("prog\xff\xfe dir");
  std::filesystem::create_directories(app + "/help");
  WriteWholeFile(app + "/help/index.html", "<p>start</p>");
  WriteWholeFile(app + "/help/download.html", "<p>get it</p>");
  InstallProgram(app);
  DesktopOpener dialogs;
  gui_testing::FakeRunner runner;
  TForm1 form(&dialogs, &runner, app);
  form.show();
  ASSERT_TRUE(WaitFor([&] { return !form.Timer1->isActive(); }, std::chrono::seconds(20)));

  QTest::mouseClick(form.helpSpeedButton, Qt::LeftButton);
  QTest::mouseClick(form.morefreeSpeedButton, Qt::LeftButton);
  ASSERT_TRUE(WaitFor([&] { return Openings(opened.path()).size() == 2; }))
      << dialogs.opened.join(' ').toStdString();
  const std::string pages = "file://" + base.path() + "/prog%FF%FE%20dir/help/";
  EXPECT_EQ(Openings(opened.path()),
            (std::vector<Argv>{{pages + "download.html"}, {pages + "index.html"}}));
  for (const auto& message : dialogs.messages) ADD_FAILURE() << message.text.toStdString();
}

}  // namespace
