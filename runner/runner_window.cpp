#include "runner/runner_window.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "common/job_file.h"
#include "common/progress_message.h"
#include "common/text_codec.h"
#include "platform/folders.h"

namespace runner {

using Clock = std::chrono::steady_clock;

namespace {
// One per system folder, as the job file is.
constexpr const char* kTurnFile = "norcel.lock";

// A pidfd of the process that opened the window; none when the window cannot be reached or
// the kernel offers no pidfd. The window is asked for its owner again once the pidfd is
// open: had the owner ended in between and its pid been taken by another process, the
// pidfd would watch a stranger.
platform::UniqueFd WatchWindowOwner(platform::WindowHandle window) {
  const pid_t owner = platform::WindowOwner(window);
  if (owner <= 0) return platform::UniqueFd();
  platform::UniqueFd watch(static_cast<int>(syscall(SYS_pidfd_open, owner, 0)));
  if (!watch.held() || platform::WindowOwner(window) != owner) return platform::UniqueFd();
  return watch;
}
}  // namespace

platform::UniqueFd RunnerApp::WaitForTurn() {
  const std::string path = platform::SystemFolder() + kTurnFile;
  platform::UniqueFd turn;
  for (;;) {
    platform::UniqueFd fd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!fd.held()) break;
    // The kernel lets go of the lock when its holder ends, however it ends, so a runner
    // that died never blocks the next.
    while (flock(fd.get(), LOCK_EX) != 0 && errno == EINTR) {
    }
    // A lock file removed (and made anew) meanwhile is not the one the next runner waits
    // on: lock the one that is there now.
    struct stat held {};
    struct stat now {};
    if (fstat(fd.get(), &held) == 0 && stat(path.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
        held.st_ino == now.st_ino) {
      turn = std::move(fd);
      break;
    }
  }
  // A runner whose lock file was removed under it still has its window.
  while (platform::FindWindowByTitle(common::RunnerWindowTitle) != 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(kPredecessorPollMs));
  return turn;
}

int RunnerApp::Run() {
  platform::UniqueFd turn = WaitForTurn();
  RunnerWindow runnerWindow;
  return runnerWindow.Run(&turn);
}

int RunnerWindow::Run(platform::UniqueFd* turn) {
  window = platform::MessageWindow::Open(common::RunnerWindowTitle);
  if (!window) return 1;
  runOver.Create();
  reporter.runOver = &runOver;

  bool timerArmed = true;
  const auto timerDue = Clock::now() + std::chrono::milliseconds(kJobDelayMs);
  while (!ending) {
    // The wait is as long as the timer has left, to the nanosecond: whole milliseconds
    // rounded up would add up to one to every job.
    timespec timeout{};
    timespec* wait = nullptr;
    // The job's timer first; once the encoder runs, the moment its conversion is due to be
    // ended for want of progress (never, for a probe).
    const Clock::time_point due = timerArmed ? timerDue : reporter.StallDue();
    if (due != Clock::time_point::max()) {
      const auto left = std::max(Clock::duration::zero(), due - Clock::now());
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
      timeout.tv_sec = static_cast<time_t>(seconds.count());
      timeout.tv_nsec = static_cast<long>(
          std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count());
      wait = &timeout;
    }
    pollfd p[3] = {
        {window->fd(), POLLIN, 0}, {runOver.fd(), POLLIN, 0}, {mainWindowOwner.get(), POLLIN, 0}};
    ppoll(p, 3, wait, nullptr);
    // Messages first: a stop request that arrived before the timer ends the runner before
    // it has read its job.
    window->Dispatch([this](const platform::WindowMessage& m) { return OnMessage(m); });
    if (!ending && runOver.IsSet()) End();
    // The main window's process has ended (killed, say): an encoder left running would
    // convert for nobody, and the next runner would wait behind it for its turn. There is
    // no one to tell; the end of the window stops the run, as every end of it does.
    if (!ending && (p[2].revents & (POLLIN | POLLHUP)) != 0) End();
    if (!ending && timerArmed && Clock::now() >= timerDue) {
      timerArmed = false;
      OnTimer();
    } else if (!ending && !timerArmed && Clock::now() >= reporter.StallDue()) {
      // The encoder may have ended by itself meanwhile: then its end is reported as it was.
      if (reporter.EndStalled()) End();
    }
  }
  End();
  // The next runner may start once no encoder of this run is left; the rest of the tear
  // down (threads, pipes) does not hold it up.
  if (reporter.HoldsChild()) reporter.Stop();
  turn->Close();
  return 0;
}

int32_t RunnerWindow::OnMessage(const platform::WindowMessage& message) {
  if (message.message == common::ProgressMessage) {
    if (message.wParam == common::JOB_STOP) {
      reporter.Stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      End();
    }
    return 1;
  }
  if (message.message == common::WM_CLOSE_MESSAGE) End();
  return 0;
}

void RunnerWindow::OnTimer() {
  const common::Job job = common::ReadJob();
  mainWindow = job.window;
  probe = job.probe;
  command = job.command;
  reporter.mainWindow = mainWindow;
  reporter.probe = probe;
  reporter.stallDeadline = StallDeadline();
  if (mainWindow != 0 && !command.empty()) {
    // Watched from before the encoder starts, so that an end of the main window at any
    // moment of the run is seen. A window that cannot be reached now (a handle that names
    // none) is not taken for one that has gone: its run goes ahead.
    mainWindowOwner = WatchWindowOwner(mainWindow);
    command = common::UnscrambleText(command);
    if (!reporter.Start(command, false)) {
      platform::PostWindowMessage(mainWindow, common::ProgressMessage, common::JOB_ENDED,
                                  common::JOB_REFUSED);
      End();
    }
    return;
  }
  // No command (or one too long to carry): refused, when there is anyone to tell.
  if (mainWindow != 0) {
    platform::PostWindowMessage(mainWindow, common::ProgressMessage, common::JOB_ENDED,
                                common::JOB_REFUSED);
  }
  End();
}

void RunnerWindow::End() {
  ending = true;
  if (window) window->Close();
}

}  // namespace runner
