#include "platform/program_files.h"

#include <unistd.h>

#include <sstream>

#include "platform/files.h"
#include "platform/folders.h"

namespace platform {
namespace {

std::string ConfigHome() {
  return XdgFolder("XDG_CONFIG_HOME", ".config");
}

// The value of XDG_VIDEOS_DIR in user-dirs.dirs: a quoted path, absolute or starting with
// "$HOME/". Empty when the line is missing or of another form.
std::string VideosFromUserDirs() {
  // A few lines in practice. Anything but a regular file at the name, or a file beyond the
  // bound, reads as a missing one: the start never waits on a named pipe nor reads a device.
  constexpr size_t kMaxUserDirsBytes = 64 * 1024;
  std::string contents;
  if (!ReadRegularFile(ConfigHome() + "/user-dirs.dirs", kMaxUserDirsBytes, &contents, nullptr))
    return "";
  std::istringstream in(contents);
  std::string line;
  const std::string key = "XDG_VIDEOS_DIR=\"";
  while (std::getline(in, line)) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    const size_t end = line.find('"', start + key.size());
    if (end == std::string::npos) return "";
    std::string value = line.substr(start + key.size(), end - start - key.size());
    if (value.rfind("$HOME/", 0) == 0) value = HomeFolder() + value.substr(5);
    if (value.empty() || value[0] != '/') return "";
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    return value;
  }
  return "";
}

}  // namespace

std::string VideosFolder() {
  const std::string videos = VideosFromUserDirs();
  return !videos.empty() ? videos : HomeFolder() + "/Videos";
}

ProgramFiles ProgramFilesFor(const std::string& appFolder, const std::string& systemFolder) {
  ProgramFiles files;
  files.installed = access(appFolder.c_str(), W_OK) != 0;
  if (!files.installed) {
    files.options = appFolder + "options.ini";
    files.thumbnail = appFolder + "thumb.jpg";
    files.defaultOutput = appFolder + "OutputVideos";
    return files;
  }
  files.options = ConfigHome() + "/quorbit/options.ini";
  files.thumbnail = systemFolder + "thumb.jpg";
  files.defaultOutput = VideosFolder() + "/OutputVideos";
  return files;
}

}  // namespace platform
