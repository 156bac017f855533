/*
 * Hands a failed run's one-line reason from the runner to the main window through a small profile
 * file in the system folder, tagged with the receiving window's handle. WriteFailureReason stores
 * W and R unsynced; TakeFailureReason returns R and deletes the file only when W matches the
 * asking window.
 */
#include "common/reason_file.h"

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/profile_file.h"

namespace common {

std::string ReasonFilePath(const std::string& systemFolder) {
  return platform::WithTrailingSlash(systemFolder) + "norcel.reason";
}

bool WriteFailureReason(platform::WindowHandle window, const std::string& reason) {
  // Window 0 means nobody receives reports, so no reason is left.
  if (window == 0 || !platform::SystemFolderProblem().empty()) return false;
  // A line break would end the value early; the reason is one line.
  std::string line = reason;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return platform::WriteProfileSection("Reason", {{"W", std::to_string(window)}, {"R", line}},
                                       ReasonFilePath(platform::SystemFolder()),
                                       platform::Durability::kUnsynced);
}

std::string TakeFailureReason(platform::WindowHandle window) {
  if (window == 0 || !platform::SystemFolderProblem().empty()) return "";
  const std::string path = ReasonFilePath(platform::SystemFolder());
  const auto owner =
      static_cast<platform::WindowHandle>(platform::ReadProfileInt("Reason", "W", 0, path));
  // A reason tagged for another window's job stays in place for that job to take.
  if (owner != window) return "";
  std::string reason = platform::ReadProfileString("Reason", "R", "", 4096, path);
  platform::DeleteFile(path);
  return reason;
}

}  // namespace common
