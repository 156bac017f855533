// norcel whose main window's process ends mid-run (quorbit killed): the runner stops its
// encoder and ends, leaving nothing running. A main window that merely does not answer (its
// process busy, or held in a modal box) is not taken for one that has gone.
#include <signal.h>

#include <chrono>
#include <iostream>

#include <gtest/gtest.h>

#include "platform/shell.h"
#include "runner_support.h"

namespace {

using namespace runner_testing;
using testing_support::FileExists;
using testing_support::PrivateSystemFolder;
using testing_support::ReadWholeFile;
using testing_support::TempDir;
using testing_support::WaitUntil;
using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

class MainWindowGone : public ::testing::Test {
 protected:
  PrivateSystemFolder system;
  TempDir dir;
};

TEST_F(MainWindowGone, RunnerEndsWithItsEncoderOnlyWhenTheWindowsProcessHasEnded) {
  enum class Fate { kKilled, kStopped };
  struct Case {
    const char* name;
    bool probe;
    Fate fate;
  };
  const Case cases[] = {
      {"conversion, window's process killed", false, Fate::kKilled},
      {"probe, window's process killed", true, Fate::kKilled},
      // SIGSTOP: the process lives but serves nothing, as a window held up for seconds.
      {"conversion, window's process stopped", false, Fate::kStopped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tag = testing_support::AsTestName(c.name);
    // The main window lives in a process of its own, which the test can end; it never
    // serves a message, so the runner's reports wait in its queue.
    platform::ChildProcess peer;
    ASSERT_TRUE(platform::StartDetached({kWindowPeer, "own", "", dir.File(tag + ".handle")}, &peer,
                                        nullptr));
    ASSERT_TRUE(WaitUntil([&] { return FileExists(dir.File(tag + ".handle")); }));
    const auto handle =
        static_cast<platform::WindowHandle>(std::stoul(ReadWholeFile(dir.File(tag + ".handle"))));

    const std::string pid = dir.File(tag + ".pid");
    const std::string ending = dir.File(tag + ".ending");
    // A killed window's encoder would sleep a minute; a stopped window's encoder ends by
    // itself after three seconds, longer than a window's end takes to be seen.
    const std::string steps =
        c.fate == Fate::kKilled
            ? "\"pidfile:" + pid + "\" sleep:60000 exit:0"
            : "\"pidfile:" + pid + "\" sleep:3000 \"pidfile:" + ending + "\" exit:0";
    auto norcel = StartJob(handle, c.probe, Fake(steps));
    ASSERT_TRUE(norcel.held());
    // The encoder has started, and so the runner watches its main window already.
    ASSERT_TRUE(WaitUntil([&] { return FileExists(pid); }, std::chrono::seconds(30)));
    const pid_t encoder = std::stoi(ReadWholeFile(pid));

    const auto cut = Clock::now();
    ASSERT_EQ(kill(peer.pid(), c.fate == Fate::kKilled ? SIGKILL : SIGSTOP), 0);
    // The killed window's process stays a zombie meanwhile: whoever started quorbit may be
    // slow to reap it, and the runner must not depend on that.
    long long runnerMs = -1, encoderMs = -1;
    const bool ended = WaitUntil(
        [&] {
          if (encoderMs < 0 && testing_support::ProcessGone(encoder)) encoderMs = MsSince(cut);
          if (runnerMs < 0 && norcel.HasEnded(nullptr)) runnerMs = MsSince(cut);
          return encoderMs >= 0 && runnerMs >= 0;
        },
        std::chrono::seconds(20));
    peer.KillAndRelease();
    ASSERT_TRUE(ended) << "runner ended: " << (runnerMs >= 0)
                       << ", encoder ended: " << (encoderMs >= 0);
    norcel.ReapAndRelease();
    if (c.fate == Fate::kKilled) {
      std::cout << "[ measured ] " << c.name << ": encoder gone " << encoderMs
                << " ms, runner gone " << runnerMs << " ms after the kill\n";
    } else {
      // The encoder ran to its end: the runner did not stop it.
      EXPECT_TRUE(FileExists(ending));
    }
  }
}

}  // namespace
