// The reason of a failed run, handed from the runner to the main window beside the end
// report: "norcel.reason" in the system folder, section "Reason", W the window the job
// reported to, R one line of text. Written whole (0600) before the end report is posted.
#pragma once

#include <string>

#include "platform/window_messages.h"

namespace common {

// systemFolder (ending in '/') + "norcel.reason".
std::string ReasonFilePath(const std::string& systemFolder);

// Leaves reason (line breaks become blanks) for the job that reports to window. False when
// window is 0, the system folder is not safe to use, or the file cannot be written.
bool WriteFailureReason(platform::WindowHandle window, const std::string& reason);

// The reason left for this window's job, taken (the file is deleted) when it is this job's;
// empty when there is none.
std::string TakeFailureReason(platform::WindowHandle window);

}  // namespace common
