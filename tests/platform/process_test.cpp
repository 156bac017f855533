/*
 * Tests the child-process layer. It covers splitting a command line into arguments, launching it
 * with three given descriptors as the standard streams, and waiting on, reaping or killing the
 * child through ChildProcess. Launches run fake_encoder from the test binary folder. Its arguments
 * drive what it does: sleep, exit, raise a signal, start a grandchild, or write its descriptors,
 * signal state or arguments to files that the tests then read back. Launch wraps LaunchCommandLine
 * with /dev/null on all three streams. Every child launched is ended by ReapAndRelease or
 * KillAndRelease, and most launch tests run once for each entry of kLaunchPaths.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using platform::ChildProcess;
using platform::LaunchOptions;
using platform::UniqueFd;
using testing_support::FileExists;
using testing_support::ReadWholeFile;
using testing_support::TempDir;
using testing_support::WaitUntil;

// QUORBIT_TEST_BIN_DIR ends in a slash, so the helper's name is appended directly.
const std::string kFake = std::string(QUORBIT_TEST_BIN_DIR) + "fake_encoder";

// A single read-write descriptor on /dev/null can serve as input, output and error at once, and
// O_CLOEXEC keeps it out of any child that does not get it as a stream.
struct DevNull {
  UniqueFd fd{open("/dev/null", O_RDWR | O_CLOEXEC)};
};

bool Launch(const std::string& commandLine, ChildProcess* child, std::string* error = nullptr,
            LaunchOptions options = {}) {
  // null is local to this call, so the child must receive its streams while LaunchCommandLine
  // runs.
  DevNull null;
  return platform::LaunchCommandLine(commandLine, null.fd.get(), null.fd.get(), null.fd.get(),
                                     options, child, error);
}

// Returns the raw wait status, or -1 if ReapAndRelease leaves it unset.
int WaitStatus(ChildProcess* child) {
  int status = -1;
  child->ReapAndRelease(&status);
  return status;
}

// Reads until end of file or an error; end of file comes only once every write end is closed,
// which is why the tests close their own write ends first.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  return text;
}

// kill with signal 0 only tests whether the pid exists, and a zombie still passes it, so the state
// letter from /proc is checked next.
bool ProcessGone(pid_t pid) {
  if (kill(pid, 0) != 0) return true;
  // Killed but not yet reaped by whoever adopted it counts as gone too.
  std::string stat = ReadWholeFile("/proc/" + std::to_string(pid) + "/stat");
  // The state follows the last ')' because the command name in parentheses may itself contain ')'
  // or blanks; an unreadable stat file counts as gone.
  size_t close = stat.rfind(')');
  return close == std::string::npos || (close + 2 < stat.size() && stat[close + 2] == 'Z');
}

TEST(ProcessCommandLine, SplitsLikeTheComposedLines) {
  struct Case {
    const char* line;
    std::vector<std::string> items;
  };
  // Quotes group blanks and are dropped wherever they stand, so a"b c"d is one item, ab cd. An
  // empty pair gives an empty item and an unclosed quote runs to the end. Backslashes are ordinary
  // characters, so \" still closes or opens a quote.
  const Case cases[] = {
      {"", {}},
      {"   ", {}},
      {"a b\tc", {"a", "b", "c"}},
      {"  lead  trail  ", {"lead", "trail"}},
      {"\"/sys dir/ffmpeg\" -i \"/in put/a b.flv\" -y \"/out/a b.avi\"",
       {"/sys dir/ffmpeg", "-i", "/in put/a b.flv", "-y", "/out/a b.avi"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"\" x", {"", "x"}},
      {"\"unterminated run", {"unterminated run"}},
      {"back\\slash \\\"x\\\"", {"back\\slash", "\\x\\"}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::SplitCommandLine(c.line), c.items) << c.line;
}

TEST(ProcessLaunch, FailsForWhatCannotRun) {
  TempDir dir;
  testing_support::WriteWholeFile(dir.File("plain.txt"), "#!/bin/sh\nexit 0\n");
  chmod(dir.File("plain.txt").c_str(), 0644);
  // Covers a missing file, a non-executable script, a folder, a bare name that names no program,
  // and an empty program; each must fail with a message and leave the child unheld.
  const std::string cases[] = {dir.File("missing"), dir.File("plain.txt"), dir.path(),
                               "no-such-program-anywhere", ""};
  for (const std::string& program : cases) {
    ChildProcess child;
    std::string error;
    EXPECT_FALSE(Launch("\"" + program + "\" -version", &child, &error)) << program;
    EXPECT_FALSE(child.held());
    EXPECT_FALSE(error.empty()) << program;
  }
}

// The two ways a child is started: spawned without a parent-death signal, forked with one.
struct LaunchPath {
  const char* name;
  bool killOnParentDeath;
};
const LaunchPath kLaunchPaths[] = {{"spawned", false}, {"with parent-death signal", true}};

TEST(ProcessLaunch, ChildGetsOnlyItsThreeStreamsACleanSignalStateAndItsOwnSession) {
  for (const LaunchPath& path : kLaunchPaths) {
    SCOPED_TRACE(path.name);
    TempDir dir;
    // Descriptors and signal state the child must not inherit.
    int leaked = open("/dev/null", O_RDONLY);  // deliberately without O_CLOEXEC
    ASSERT_GE(leaked, 3);
    sigset_t block, old;
    sigemptyset(&block);
    sigaddset(&block, SIGUSR1);
    // SIGUSR1 is blocked and SIGPIPE ignored in this thread just before launching; the child must
    // start with both sets empty, which the status file checks.
    pthread_sigmask(SIG_BLOCK, &block, &old);
    struct sigaction ignore {
    }, oldPipe{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &oldPipe);

    ChildProcess child;
    LaunchOptions options;
    options.killOnParentDeath = path.killOnParentDeath;
    // sleep:200 keeps the child alive while getsid and getpgid query it.
    const bool launched =
        Launch(kFake + " fds:" + dir.File("fds") + " status:" + dir.File("status") + " sleep:200",
               &child, nullptr, options);

    // The signal state and the leaked descriptor are restored before launched is asserted, so a
    // failed launch cannot leave them changed for later tests.
    sigaction(SIGPIPE, &oldPipe, nullptr);
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    close(leaked);
    ASSERT_TRUE(launched);
    const pid_t pid = child.pid();
    // A pid equal to both its session id and its group id means the child leads a new session and
    // a new group of its own.
    EXPECT_EQ(getsid(pid), pid);
    EXPECT_EQ(getpgid(pid), pid);
    EXPECT_EQ(WaitStatus(&child), 0);

    // Only 0, 1 and 2 are listed, so leaked did not reach the child even without O_CLOEXEC.
    EXPECT_EQ(ReadWholeFile(dir.File("fds")), "0\n1\n2\n");
    // No signal ignored, not even the ones the C library reserves for itself.
    EXPECT_EQ(ReadWholeFile(dir.File("status")),
              "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n");
  }
}

// Puts the two pipes' write ends on this process's descriptors 1 and 2 for the test's
// duration, crossed, and puts the originals back whatever happens.
class CrossedStandardStreams {
 public:
  // The originals are saved at 3 or above with close-on-exec, so the copies can neither land on 0
  // to 2 nor pass to the child. The stdio buffers are flushed first so that nothing queued for the
  // old targets goes into the pipes.
  CrossedStandardStreams(int onOne, int onTwo)
      : savedOne_(fcntl(1, F_DUPFD_CLOEXEC, 3)), savedTwo_(fcntl(2, F_DUPFD_CLOEXEC, 3)) {
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(onOne, 1);
    dup2(onTwo, 2);
  }
  // The original 1 and 2 are put back when the block ends, before any assertion runs.
  ~CrossedStandardStreams() {
    dup2(savedOne_.get(), 1);
    dup2(savedTwo_.get(), 2);
  }

 private:
  UniqueFd savedOne_, savedTwo_;
};

TEST(ProcessLaunch, StreamsGivenAsDescriptorsZeroToTwoReachTheirOwnPlaces) {
  for (const LaunchPath& path : kLaunchPaths) {
    SCOPED_TRACE(path.name);
    UniqueFd outRead, outWrite, errRead, errWrite;
    ASSERT_TRUE(platform::CreatePipe(&outRead, &outWrite));
    ASSERT_TRUE(platform::CreatePipe(&errRead, &errWrite));
    DevNull null;
    ChildProcess child;
    LaunchOptions options;
    options.killOnParentDeath = path.killOnParentDeath;
    bool launched = false;
    {
      // The child's output is on our 2 and its errors on our 1: handing them over one after
      // the other must not let the first overwrite the source of the second.
      CrossedStandardStreams crossed(errWrite.get(), outWrite.get());
      // Passing 2 as output and 1 as error needs our 2 on the child's 1 and our 1 on its 2; a
      // plain dup2(2,1) followed by dup2(1,2) would send both streams into the errors pipe.
      launched = platform::LaunchCommandLine(kFake + " out:to-output err:to-errors", null.fd.get(),
                                             2, 1, options, &child, nullptr);
    }
    ASSERT_TRUE(launched);
    EXPECT_EQ(WaitStatus(&child), 0);
    // Our write ends are closed so that ReadAll reaches end of file once the exited child's copies
    // are gone too.
    outWrite.Close();
    errWrite.Close();
    EXPECT_EQ(ReadAll(outRead.get()), "to-output");
    EXPECT_EQ(ReadAll(errRead.get()), "to-errors");
  }
}

TEST(ProcessLaunch, QuotedProgramAndArgumentsWithBlanksArrive) {
  TempDir dir;
  const std::string folder = dir.File("a folder with blanks");
  std::filesystem::create_directory(folder);
  // The copy sits under a path with blanks in both the folder name and the file name, so the
  // program itself must arrive through quoting.
  std::filesystem::copy_file(kFake, folder + "/fake encoder");
  ChildProcess child;
  ASSERT_TRUE(Launch(
      "\"" + folder + "/fake encoder\" \"args:" + dir.File("args") + "\" \"err:two words\" sleep:1",
      &child));
  EXPECT_EQ(WaitStatus(&child), 0);
  // args: writes the argument vector one item per line, program first, showing that each quoted
  // item arrived whole and without its quotes.
  EXPECT_EQ(ReadWholeFile(dir.File("args")),
            folder + "/fake encoder\nargs:" + dir.File("args") + "\nerr:two words\nsleep:1\n");
}

TEST(ProcessLaunch, ExitStatusAndSignalAreSeenWithoutReaping) {
  struct Case {
    const char* steps;
    bool exited;
    int code;
  };
  const Case cases[] = {
      {"exit:0", true, 0}, {"exit:69", true, 69}, {"signal:SEGV", false, SIGSEGV}};
  for (const Case& c : cases) {
    ChildProcess child;
    ASSERT_TRUE(Launch(kFake + " " + c.steps, &child));
    // Wait reports the end without reaping, so HasEnded can still read the status and the child
    // stays held until ReapAndRelease.
    EXPECT_EQ(child.Wait(-1, 10000), ChildProcess::WaitResult::kEnded);
    int status = 0;
    ASSERT_TRUE(child.HasEnded(&status));
    EXPECT_TRUE(child.held());  // not reaped yet
    if (c.exited) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.code) << c.steps;
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.code) << c.steps;
    }
    child.ReapAndRelease();
  }
}

TEST(ProcessKill, KillsTheWholeGroupAndLeavesNoZombie) {
  TempDir dir;
  ChildProcess child;
  // The grandchild writes its pid to gc, and the test waits for that file so that the grandchild
  // surely exists when the kill comes.
  ASSERT_TRUE(Launch(kFake + " grandchild:60000:" + dir.File("gc") + " sleep:60000", &child));
  ASSERT_TRUE(WaitUntil([&] { return FileExists(dir.File("gc")); }));
  const pid_t pid = child.pid();
  const pid_t grandchild = std::stoi(ReadWholeFile(dir.File("gc")));
  child.KillAndRelease();
  EXPECT_FALSE(child.held());
  EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1);  // already reaped: no zombie of ours
  EXPECT_EQ(errno, ECHILD);
  // The grandchild is not ours to reap, so it is polled; ProcessGone also accepts it as a zombie
  // awaiting its adopter.
  EXPECT_TRUE(WaitUntil([&] { return ProcessGone(grandchild); }));
}

TEST(ProcessWait, EventEndsTheWaitAndStaysSet) {
  platform::Event event;
  ASSERT_TRUE(event.Create());
  EXPECT_FALSE(event.IsSet());
  ChildProcess child;
  ASSERT_TRUE(Launch(kFake + " sleep:60000", &child));
  // A zero timeout with the event unset returns kTimeout at once; after Set, an unbounded wait
  // returns kEvent while the child still sleeps, and the wait does not clear the event.
  EXPECT_EQ(child.Wait(event.fd(), 0), ChildProcess::WaitResult::kTimeout);
  event.Set();
  EXPECT_EQ(child.Wait(event.fd(), -1), ChildProcess::WaitResult::kEvent);
  EXPECT_TRUE(event.IsSet());
  child.KillAndRelease();
}

TEST(ProcessLaunch, ChildDiesWithTheThreadThatStartedIt) {
  TempDir dir;
  ChildProcess child;
  // The starting thread ends right after the launch while the test process lives on, so a SIGKILL
  // status shows that the parent-death signal follows the thread rather than the process.
  std::thread starter([&] {
    LaunchOptions options;
    options.killOnParentDeath = true;
    ASSERT_TRUE(Launch(kFake + " sleep:60000", &child, nullptr, options));
  });
  starter.join();
  EXPECT_EQ(child.Wait(-1, 10000), ChildProcess::WaitResult::kEnded);
  int status = 0;
  child.ReapAndRelease(&status);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

}  // namespace
