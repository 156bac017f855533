// The main program's two calls on a runner: start one on a job, and ask the one at work to
// stop.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/process.h"
#include "platform/window_messages.h"

namespace common {

// WriteJobFile, then starts appFolder + "norcel" detached. *runner lets the caller notice a
// runner that ends without reporting; the caller reaps it. False when the job could not be
// written or the runner not started (*error says which).
bool WriteJob(const std::string& appFolder, bool probe, platform::WindowHandle window,
              const std::string& commandLine, platform::ChildProcess* runner,
              std::string* error = nullptr);

// Finds the runner's window and sends it the stop request; returns once the runner has
// stopped its encoder and has begun to end. False when no runner window exists, when it
// is not the window of the process runner (when given: a runner of someone else's job,
// still finishing, is left alone), or the runner ended before replying.
bool RequestStop(pid_t runner = 0);

}  // namespace common
