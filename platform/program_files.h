// Where the program keeps its own files. A portable copy (its folder writable by this user)
// keeps them beside itself; an installed copy (a folder the user cannot write) keeps each in
// its per-user place.
#pragma once

#include <string>

namespace platform {

struct ProgramFiles {
  bool installed = false;
  std::string options;        // options.ini
  std::string thumbnail;      // thumb.jpg, rewritten by every probe
  std::string defaultOutput;  // the output folder when options.ini names none
};

// The one place that decides which kind of copy runs. appFolder and systemFolder end in '/'.
// Portable: everything in appFolder ("OutputVideos" for the output). Installed: options.ini
// in $XDG_CONFIG_HOME/quorbit/ (default ~/.config/quorbit/), thumb.jpg in systemFolder, and
// the user's videos folder (XDG_VIDEOS_DIR of user-dirs.dirs, else ~/Videos) +
// "/OutputVideos". Nothing is created.
ProgramFiles ProgramFilesFor(const std::string& appFolder, const std::string& systemFolder);

// The user's videos folder, without a trailing '/'.
std::string VideosFolder();

}  // namespace platform
