/*
 * Starts a runner on a job and asks a working runner to stop. WriteJob checks the folder, writes
 * the job file and only then starts norcel detached. RequestStop finds the runner's window by
 * title, optionally checks its owning process, then sends the stop request synchronously.
 */
#include "common/runner_control.h"

#include "common/job_file.h"
#include "common/progress_message.h"
#include "platform/folders.h"
#include "platform/shell.h"

namespace common {

bool WriteJob(const std::string& appFolder, bool probe, platform::WindowHandle window,
              const std::string& commandLine, platform::ChildProcess* runner, std::string* error) {
  // Without a folder, "norcel" would be looked up in PATH and whatever is found there would
  // be handed the job.
  if (appFolder.empty()) {
    if (error) *error = "the program's folder is not known";
    return false;
  }
  // Written before the start, so the starting runner finds its job.
  if (!WriteJobFile(probe, window, commandLine)) {
    if (error) *error = "the job could not be written";
    return false;
  }
  std::string why;
  if (!platform::StartDetached({platform::WithTrailingSlash(appFolder) + "norcel"}, runner, &why)) {
    if (error) *error = "the runner could not be started: " + why;
    return false;
  }
  return true;
}

bool RequestStop(pid_t runnerPid) {
  const platform::WindowHandle runner = platform::FindWindowByTitle(RunnerWindowTitle);
  if (runner == 0) return false;
  // A runnerPid of 0 accepts whichever runner window is found.
  if (runnerPid != 0 && platform::WindowOwner(runner) != runnerPid) return false;
  int32_t reply = 0;
  // Only whether the send succeeded counts; the reply value is not examined.
  return platform::SendWindowMessage(runner, ProgressMessage, JOB_STOP, 0, &reply);
}

}  // namespace common
