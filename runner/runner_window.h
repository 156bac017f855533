// norcel's life: it waits for its turn (no other runner works), then one hidden message
// window titled "tarvik2" reads the job 220 ms after it opens, hands the command to its
// JobReporter, answers the stop request, and ends when the run is over or when the process
// of the window it reports to has ended. The program ends with it.
#pragma once

#include <memory>
#include <string>

#include "platform/window_messages.h"
#include "runner/encoder_process.h"

namespace runner {

class RunnerWindow {
 public:
  // Delay between opening the window and reading the job.
  static constexpr int kJobDelayMs = 220;

  RunnerWindow() = default;
  // The window is already closed by then; the reporter's destruction stops the run.
  ~RunnerWindow() = default;

  // Opens the window and runs its loop until the window ends. *turn, this runner's hold on
  // its turn, is let go as soon as no encoder of this run can be left. Returns 0, or 1 when
  // the window could not be opened.
  int Run(platform::UniqueFd* turn);

 private:
  int32_t OnMessage(const platform::WindowMessage& message);
  void OnTimer();
  // Every end of the window: it is closed at once, so that it can no longer be found and
  // no stop request reaches a runner that is already ending.
  void End();

  bool probe = false;
  std::string command;
  platform::WindowHandle mainWindow = 0;
  // Readable once the process of the main window has ended, however it ended: nobody is
  // left to hear of the run or to stop it. None when that window could not be reached when
  // the job was read.
  platform::UniqueFd mainWindowOwner;
  platform::Event runOver;  // set by the reporter when the run is over; outlives it
  JobReporter reporter;
  std::unique_ptr<platform::MessageWindow> window;
  bool ending = false;
};

class RunnerApp {
 public:
  // How often a waiting runner looks again for an earlier runner's window.
  static constexpr int kPredecessorPollMs = 20;

  // The whole program: waits for its turn, then the window. Reads no arguments.
  int Run();

  // Waits, for as long as it takes, until no other runner works: every earlier runner has
  // let go of its turn and no live window is titled like a runner. Holds nothing else
  // while it waits, so a signal ends it cleanly. The result holds the turn until it is
  // closed or the process ends; it holds nothing when the turn's lock file cannot be
  // made, and then only the windows keep runners apart.
  static platform::UniqueFd WaitForTurn();
};

}  // namespace runner
