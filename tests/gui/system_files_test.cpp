// The window meets files of its own that are not files it can read: options.ini, or the
// probe's picture, a named pipe nobody writes to (or a file longer than any of ours). It
// starts with its defaults and lists the file without a picture, never waiting on the pipe.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QTest>

#include <gtest/gtest.h>

#include "common/progress_message.h"
#include "gui_support.h"
#include "hostile_files.h"
#include "platform/profile_file.h"

namespace {

using namespace gui_testing;
using quorbit::TForm1;
using testing_support::Hostile;
using testing_support::KindAt;
using testing_support::PrivateSystemFolder;
using testing_support::TempDir;

// Once the deadline has passed, lets whoever waits on the named pipe at path go on (opening
// the pipe's other end ends a blocked open, closing it gives the reader an end) and notes
// that it had to: a window that regressed into waiting on the pipe then fails the test
// instead of hanging it.
class PipeWatchdog {
 public:
  PipeWatchdog(std::string path, std::chrono::milliseconds deadline)
      : path_(std::move(path)), thread_([this, deadline] { Watch(deadline); }) {}
  ~PipeWatchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  bool freed() const { return freed_; }

 private:
  void Watch(std::chrono::milliseconds deadline) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (wake_.wait_for(lock, deadline, [this] { return stop_; })) return;
    while (!wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stop_; })) {
      // Only a reader waiting on the pipe lets this open succeed.
      const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        freed_ = true;
        close(fd);
      }
    }
  }

  const std::string path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::atomic<bool> freed_{false};
  std::thread thread_;
};

constexpr auto kDeadline = std::chrono::seconds(10);

TEST(SystemFiles, OptionsThatAreNotAFileWithinTheBoundStartTheWindowWithItsDefaults) {
  struct Row {
    std::string name;
    std::function<bool(const std::string&)> plant;
    std::string pipe;  // what the watchdog frees, beside options.ini
  };
  const std::vector<Row> rows = {
      {"named pipe", [](const std::string& path) { return Plant(Hostile::kNamedPipe, path); },
       "options.ini"},
      {"link to a named pipe",
       [](const std::string& path) { return Plant(Hostile::kLinkToNamedPipe, path); },
       "options.ini.pipe"},
      // A reader that took the first part would find the folder.
      {"longer than any options",
       [](const std::string& path) {
         testing_support::WriteWholeFile(
             path, "[General]\nDirectory=/elsewhere\n;" + std::string(1 << 20, ';') + "\n");
         return true;
       },
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PrivateSystemFolder system;
    TempDir app;
    InstallEncoderPackage(app.path());
    const std::string options = app.File("options.ini");
    ASSERT_TRUE(row.plant(options));
    const mode_t kind = KindAt(options);
    FakeDialogs dialogs;
    FakeRunner runner;
    PipeWatchdog watchdog(row.pipe.empty() ? "" : app.File(row.pipe), kDeadline);
    {
      TForm1 form(&dialogs, &runner, app.path());
      form.show();
      ASSERT_TRUE(WaitFor([&] { return !form.Timer1->isActive(); }, kDeadline));
      EXPECT_EQ(form.suiOutputDirectoryEdit->text().toStdString(), app.File("OutputVideos"));
      EXPECT_TRUE(dialogs.messages.empty());
      // Closing saves the folder, but not into what is not a file of ours.
      EXPECT_TRUE(form.close());
    }
    EXPECT_EQ(KindAt(options), kind);
    EXPECT_FALSE(watchdog.freed()) << "the window waited on the named pipe";
  }
}

TEST(SystemFiles, AProbesPictureThatIsANamedPipeListsTheFileWithoutAPicture) {
  PrivateSystemFolder system;
  TempDir app;
  InstallEncoderPackage(app.path());
  FakeDialogs dialogs;
  FakeRunner runner;
  TForm1 form(&dialogs, &runner, app.path());
  form.show();
  QCoreApplication::processEvents();
  dialogs.fileChoices.push_back({"/in/a.flv"});
  QTest::mouseClick(form.suiaddButton, Qt::LeftButton);
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(runner.jobs.size(), 1u);
  // What the encoder was to write its picture into is a pipe by the time the window reads it.
  ASSERT_TRUE(std::filesystem::remove(form.thumbPath));
  ASSERT_TRUE(Plant(Hostile::kNamedPipe, form.thumbPath));
  PipeWatchdog watchdog(form.thumbPath, kDeadline);
  runner.Report(common::JOB_ENDED, 10);
  EXPECT_EQ(VisibleRows(form),
            (std::vector<std::vector<std::string>>{{"/in/a.flv", "00:00:10", "Ready"}}));
  EXPECT_FALSE(watchdog.freed()) << "the window waited on the named pipe";
  EXPECT_TRUE(form.close());
}

}  // namespace
