#include "platform/files.h"

#include <sys/stat.h>

#include <filesystem>

namespace platform {

namespace fs = std::filesystem;

bool DeleteFile(const std::string& path) {
  std::error_code ec;
  // A folder is not a file: refuse it rather than remove an empty folder by accident.
  if (fs::is_directory(fs::symlink_status(path, ec))) return false;
  return fs::remove(path, ec) && !ec;
}

bool CopyFile(const std::string& source, const std::string& destination) {
  std::error_code ec;
  return fs::copy_file(source, destination, fs::copy_options::overwrite_existing, ec) && !ec;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsLink(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

long long FileSize(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : -1;
}

}  // namespace platform
