// The folders the programs work in: their own folder, the per-user system folder that holds
// the job file and the unpacked encoder, and the folder searched for theme files.
#pragma once

#include <string>

namespace platform {

// The folder of the running program file (from /proc/self/exe), ending in '/'.
// Empty when it cannot be determined.
std::string ProgramFolder();

// The per-user system folder, ending in '/': $QUORBIT_SYSTEM_DIR when set and not empty,
// otherwise $XDG_STATE_HOME/quorbit/system (default ~/.local/state/quorbit/system).
// Created with mode 0700 (and every missing parent 0700) when missing. Whether it may be
// used is SystemFolderProblem()'s to say.
std::string SystemFolder();

// Empty when the system folder may hold commands to run and the encoder: a real folder (not
// a symbolic link) of this user that nobody else can write. Otherwise one sentence for the
// user naming the folder and what is wrong with it.
std::string SystemFolderProblem();

// The folder searched for theme files after the program's folder, ending in '/':
// $QUORBIT_WINDOWS_DIR when set and not empty, otherwise $XDG_DATA_HOME/quorbit
// (default ~/.local/share/quorbit). Not created.
std::string WindowsFolder();

// The user's home folder ($HOME, else the password entry's), without a trailing '/'.
std::string HomeFolder();

// $xdgVariable, or home + "/" + fallback when it is unset or relative (the base-directory
// rules ignore relative values). No trailing '/'.
std::string XdgFolder(const char* xdgVariable, const char* fallback);

// text with a '/' appended when it does not already end in one (an empty text stays empty).
std::string WithTrailingSlash(const std::string& text);

// Creates path and missing parents with mode 0700. False when path is not afterwards a real
// folder of this user that neither group nor others can write; *problem (when given) then
// says why, as a phrase ("it is a symbolic link"). The mode of an existing folder is never
// changed.
bool EnsurePrivateFolder(const std::string& path, std::string* problem = nullptr);

}  // namespace platform
