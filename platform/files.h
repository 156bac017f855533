// Whole-file operations whose failures the callers mostly ignore.
#pragma once

#include <string>

namespace platform {

// Removes the file at path; false when it could not be removed (a missing file included).
bool DeleteFile(const std::string& path);

// Copies source over destination, replacing it; false on any failure.
bool CopyFile(const std::string& source, const std::string& destination);

// What stands at a path. A name that cannot be looked at reads as nothing there.
bool IsFolder(const std::string& path);  // a folder, or a link to one
bool IsLink(const std::string& path);    // a symbolic link, whatever it points at
bool Exists(const std::string& path);    // anything, a dangling link included

// Size of the regular file at path (links followed), or -1 when there is none.
long long FileSize(const std::string& path);

}  // namespace platform
