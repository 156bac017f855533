/*
 * Helpers for GUI tests that run the real window against a live runner process. LiveWindow builds
 * a program folder with norcel linked in and the encoder package installed, shows the form, and
 * drives Add and Convert by clicks while waiting on the form's state. Processes are found by the
 * private system folder set in their environment. SettledDescriptors takes a baseline of open
 * descriptors after a window with a fake runner is shown and destroyed, and ExpectNothingLeft
 * compares against it once processes are gone and the window is destroyed.
 */
#include "live_window_support.h"

#include <signal.h>
#include <stdlib.h>

#include <filesystem>

#include <QTest>

#include <gtest/gtest.h>

namespace gui_testing {

using testing_support::OpenDescriptors;
using testing_support::ProcessesWithEnvironment;
using testing_support::ReadWholeFile;
using testing_support::ZombieChildren;

LiveWindow::LiveWindow(const std::function<void(const std::string& appFolder)>& prepare) {
  // norcel is linked in before the prepare callback runs, so that callback sees the finished
  // program folder.
  std::filesystem::create_symlink(QUORBIT_APP_DIR "norcel", app_.File("norcel"));
  InstallEncoderPackage(app_.path());
  if (prepare) prepare(app_.path());
  link_ = std::make_unique<HookedRunnerLink>(app_.path() + "/");
  form_ = std::make_unique<quorbit::TForm1>(&dialogs, link_.get(), app_.path());
  form_->show();
  // The encoder is unpacked shortly after the first showing.
  if (!WaitFor([&] { return !form_->Timer1->isActive(); }, std::chrono::seconds(20)))
    ADD_FAILURE() << "the encoder was not unpacked";
  // Unchecked so that the end of a batch does not hand the output folder to the desktop's opener.
  form_->suiopenwhendoneCheckBox->setChecked(false);
}

LiveWindow::~LiveWindow() {
  // A running batch is stopped through the button's handler first, since the form refuses to close
  // while converting.
  if (form_ && form_->isConverting()) form_->suiconvertButtonClick();
  // The form holds link_ as a raw pointer, so it must be destroyed first.
  form_.reset();
  link_.reset();
}

bool LiveWindow::Add(const QStringList& files, std::chrono::milliseconds timeout) {
  dialogs.fileChoices.push_back(files);
  QTest::mouseClick(form_->suiaddButton, Qt::LeftButton);
  return WaitFor(
      [&] {
        // Done once no probe runs and every listed row has a hidden row. For example, two good
        // files give 2 rows and 2 entries.
        return !form_->isProbing() &&
               form_->hiddenRows().size() == size_t(form_->suiListView1->topLevelItemCount());
      },
      timeout);
}

bool LiveWindow::Convert(std::chrono::milliseconds timeout) {
  QTest::mouseClick(form_->suiconvertButton, Qt::LeftButton);
  return WaitFor([&] { return BatchOver(*form_); }, timeout);
}

std::vector<pid_t> ProcessesOfThisSystemFolder() {
  const char* folder = getenv("QUORBIT_SYSTEM_DIR");
  if (!folder || !*folder) {
    ADD_FAILURE() << "no private system folder is set";
    return {};
  }
  return ProcessesWithEnvironment(std::string("QUORBIT_SYSTEM_DIR=") + folder);
}

pid_t RunnerOf(pid_t encoder) {
  for (pid_t pid : ProcessesOfThisSystemFolder()) {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
    // Skips processes that have already exited or run another executable.
    if (ec || exe.filename() != "norcel") continue;
    for (pid_t child : testing_support::ChildrenOf(pid))
      if (child == encoder) return pid;
  }
  // 0 means no norcel process has this encoder as a child.
  return 0;
}

std::vector<std::string> SettledDescriptors() {
  testing_support::PrivateSystemFolder system;
  testing_support::TempDir app;
  FakeDialogs dialogs;
  FakeRunner runner;
  {
    quorbit::TForm1 form(&dialogs, &runner, app.path());
    form.show();
    WaitFor([&] { return !form.Timer1->isActive(); }, std::chrono::seconds(5));
  }
  // Deferred deletes are flushed first, so their descriptors are closed before counting.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return OpenDescriptors();
}

namespace {
std::string Describe(const std::vector<pid_t>& pids) {
  std::string text;
  for (pid_t pid : pids) {
    std::string command = ReadWholeFile("/proc/" + std::to_string(pid) + "/cmdline");
    for (char& c : command)
      if (c == '\0') c = ' ';
    text += "\n  " + std::to_string(pid) + ": " + command;
  }
  return text;
}
}  // namespace

void ExpectNothingLeft(std::unique_ptr<LiveWindow>* window,
                       const std::vector<std::string>& descriptorsBefore, const std::string& what) {
  // A runner tears down for about a second after its last report.
  const bool gone =
      WaitFor([] { return ProcessesOfThisSystemFolder().empty(); }, std::chrono::seconds(20));
  if (!gone) {
    const std::vector<pid_t> left = ProcessesOfThisSystemFolder();
    ADD_FAILURE() << what << ": still running:" << Describe(left);
    for (pid_t pid : left) kill(pid, SIGKILL);  // ours: they carry our private folder
  }
  EXPECT_TRUE(WaitFor([] { return ZombieChildren() == 0; }, std::chrono::seconds(5)))
      << what << ": " << ZombieChildren() << " zombie children";
  // The window is destroyed only after its processes are gone and reaped.
  window->reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EXPECT_EQ(OpenDescriptors(), descriptorsBefore) << what;
}

}  // namespace gui_testing
