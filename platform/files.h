// Whole-file operations whose failures the callers mostly ignore, and the guarded reading and
// replacing of the files the programs keep for themselves (options.ini, the job file, the
// reason file): whatever stands at such a name, a named pipe, a device or a link planted
// there, is never waited on, read without end or written through.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace platform {

// Reads the whole regular file at path into contents when it holds at most limit bytes.
// A symbolic link to a regular file is followed (users keep dotfiles as links); a named pipe,
// device, socket or folder is refused without waiting on it, and so is a file longer than
// limit, never cut short. On false contents is untouched and why says in plain words what was
// wrong ("it is a named pipe, not a file"; "it is larger than 1048576 bytes"; "it does not
// exist"), for a caller that reports it.
bool ReadRegularFile(const std::string& path, size_t limit, std::string* contents,
                     std::string* why);

// What ReadRegularFile learnt besides the contents, for a caller that treats a missing file
// unlike a refused one, or keeps the file's mode when it replaces it.
struct RegularFileFacts {
  bool missing = false;  // nothing at the name, or a link to nothing
  mode_t mode = 0;       // the permission bits of the file read
};
bool ReadRegularFile(const std::string& path, size_t limit, std::string* contents, std::string* why,
                     RegularFileFacts* facts);

// Makes a new file for writing with mode (less the umask) at name or, when anything at all
// already stands there (a link is never followed), at name + "-<pid>-<n>" for the first free
// n. Returns the descriptor (close-on-exec) and sets *used to the name made; -1 with errno
// set when no file could be made.
int CreateNewFile(const std::string& name, mode_t mode, std::string* used);

// Whether a replaced file must reach the disk before the call returns. Unsynced, the rename
// still makes the replacement all-or-nothing for readers, but a crash of the machine soon
// after may leave the old file or none.
enum class Durability { kSynced, kUnsynced };

// Replaces the file at path by one holding data with exactly mode: written to a new file of
// its own beside path (CreateNewFile of path + ".new"), then renamed over path, so readers see
// the whole old or the whole new file, and a link at path is replaced, not followed. False,
// leaving path untouched and no new file behind, on failure.
bool ReplaceFile(const std::string& path, const std::string& data, mode_t mode,
                 Durability durability);

// Removes the file at path; false when it could not be removed (a missing file included).
bool DeleteFile(const std::string& path);

// Copies source over destination, replacing it; false on any failure.
bool CopyFile(const std::string& source, const std::string& destination);

// What stands at a path. A name that cannot be looked at reads as nothing there.
bool IsFolder(const std::string& path);  // a folder, or a link to one
bool IsFile(const std::string& path);    // a regular file, or a link to one
bool IsLink(const std::string& path);    // a symbolic link, whatever it points at
bool Exists(const std::string& path);    // anything, a dangling link included

// Size of the regular file at path (links followed), or -1 when there is none.
long long FileSize(const std::string& path);

}  // namespace platform
