#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

namespace {

// What a thing that is not a regular file is, as the end of "it is ...".
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder, not a file";
  if (S_ISFIFO(mode)) return "a named pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  return "not a regular file";
}

bool Refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

std::string CannotOpen(int error) {
  if (error == ENOENT) return "it does not exist";
  if (error == ENOTDIR) return "a folder on its way is not a folder";
  return std::string("it cannot be opened: ") + strerror(error);
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool ReadRegularFile(const std::string& path, size_t limit, std::string* contents,
                     std::string* why) {
  return ReadRegularFile(path, limit, contents, why, nullptr);
}

bool ReadRegularFile(const std::string& path, size_t limit, std::string* contents, std::string* why,
                     RegularFileFacts* facts) {
  RegularFileFacts ignored;
  if (!facts) facts = &ignored;
  *facts = RegularFileFacts();
  // Looked at before opening, so that a device is never opened at all (opening some has
  // effects of its own); the descriptor is looked at again below because the name may be given
  // to something else in between.
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    facts->missing = errno == ENOENT;
    return Refuse(why, CannotOpen(errno));
  }
  if (!S_ISREG(st.st_mode)) return Refuse(why, std::string("it is ") + KindOf(st.st_mode));
  // O_NONBLOCK: a named pipe put there after the look would otherwise hold the open until
  // somebody writes to it.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    facts->missing = errno == ENOENT;
    return Refuse(why, CannotOpen(errno));
  }
  struct CloseOnExit {
    int fd;
    ~CloseOnExit() { close(fd); }
  } closer{fd};
  if (fstat(fd, &st) != 0)
    return Refuse(why, std::string("it cannot be examined: ") + strerror(errno));
  if (!S_ISREG(st.st_mode)) return Refuse(why, std::string("it is ") + KindOf(st.st_mode));
  const std::string tooLarge = "it is larger than " + std::to_string(limit) + " bytes";
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > limit)
    return Refuse(why, tooLarge);
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

  // Room for one byte past what fstat said, so that a file that grew since is seen to be
  // longer, and refused when it is now beyond the limit rather than cut short.
  std::string text;
  text.resize(static_cast<size_t>(st.st_size) + 1);
  size_t filled = 0;
  for (;;) {
    if (filled == text.size()) {
      if (filled > limit) return Refuse(why, tooLarge);
      text.resize(std::min(limit, filled * 2 + 4096) + 1);
    }
    const ssize_t n = read(fd, &text[filled], text.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Refuse(why, std::string("it cannot be read: ") + strerror(errno));
    }
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  if (filled > limit) return Refuse(why, tooLarge);
  text.resize(filled);
  facts->mode = st.st_mode & 07777;
  if (contents) *contents = std::move(text);
  return true;
}

int CreateNewFile(const std::string& name, mode_t mode, std::string* used) {
  // O_EXCL already refuses a name a link stands at; O_NOFOLLOW says so to the reader too.
  constexpr int kNew = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  // Another thread of ours may be looking for a free name beside the same file.
  static std::atomic<unsigned> next{1};
  std::string candidate = name;
  // Whatever already has the name is left as it is: another writer's temporary, half written,
  // must not be taken from it, and a link is not ours to follow.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const int fd = open(candidate.c_str(), kNew, mode);
    if (fd >= 0) {
      if (used) *used = candidate;
      return fd;
    }
    if (errno != EEXIST) return -1;
    candidate = name + "-" + std::to_string(getpid()) + "-" + std::to_string(next++);
  }
  errno = EEXIST;
  return -1;
}

bool ReplaceFile(const std::string& path, const std::string& data, mode_t mode,
                 Durability durability) {
  const bool sync = durability == Durability::kSynced;
  std::string temporary;
  const int fd = CreateNewFile(path + ".new", S_IRUSR | S_IWUSR, &temporary);
  if (fd < 0) return false;
  bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, data) && (!sync || fsync(fd) == 0);
  // A full disk may show only when the file is closed.
  ok = close(fd) == 0 && ok;
  if (ok) ok = rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(temporary.c_str());
    return false;
  }
  if (!sync) return true;
  // The rename itself is only durable once the folder's entry is on disk; the new contents are
  // in place either way, so a failure here is not reported.
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return true;
}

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

bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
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
