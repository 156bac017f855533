// Where the help pages that ship with quorbit are: a portable copy keeps them in help/ beside
// its programs, an installed one in <datadir>/doc/quorbit/html/.
#pragma once

#include <string>

namespace quorbit {

// The pages the window opens: the start page ("Online Help", F1) and the one on getting
// quorbit and its updates ("More Download!").
inline constexpr char kHelpStartPage[] = "index.html";
inline constexpr char kHelpDownloadPage[] = "download.html";

// The folder the installed copy's pages live in, for the prefix this build was configured
// with; ends in '/'.
std::string InstalledHelpFolder();

// The file of the help page `page` (a file name such as "index.html") for the copy whose
// program folder is appFolder: appFolder + "help/" + page when that is a file, else the
// installed one in InstalledHelpFolder() when that is a file; empty when neither is.
std::string HelpPagePath(const std::string& appFolder, const std::string& page);

// The same, with the installed pages looked for in installedFolder instead.
std::string HelpPagePath(const std::string& appFolder, const std::string& page,
                         const std::string& installedFolder);

}  // namespace quorbit
