#include "main/own_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files.h"

namespace quorbit {

namespace {

int OpenNew(const std::string& path, mode_t mode) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

// Whether the name path stands for the open file fd itself (not a link to it, nor another
// file put there since).
bool NamesFile(const std::string& path, int fd) {
  struct stat named {};
  struct stat held {};
  return lstat(path.c_str(), &named) == 0 && fstat(fd, &held) == 0 && S_ISREG(named.st_mode) &&
         named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

}  // namespace

bool CreateOwnFile(const std::string& path, mode_t mode, std::string* why) {
  const int fd = OpenNew(path, mode);
  if (fd < 0) {
    *why = std::strerror(errno);
    return false;
  }
  ::close(fd);
  return true;
}

ThumbnailFile::ThumbnailFile(std::string path) : path_(std::move(path)) {}

ThumbnailFile::~ThumbnailFile() {
  Discard();
}

void ThumbnailFile::SetPath(const std::string& path) {
  Discard();
  path_ = path;
}

bool ThumbnailFile::MakeNew(std::string* why) {
  if (spare_.held()) {
    platform::UniqueFd spare = std::move(spare_);
    // Held open, the last picture's file is not freed by the rename but when it is let go.
    // A name that is not a plain file is not opened (a link is not followed, a pipe does not
    // block).
    old_ = platform::UniqueFd(
        ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    // A rename puts the spare in place of whatever stands at the path, a link included,
    // without following it. The spare itself may have been replaced since it was made (in a
    // folder others can write to): then what now stands at the path is not ours, and goes.
    if (::rename(sparePath().c_str(), path_.c_str()) == 0 && NamesFile(path_, spare.get()))
      return true;
  }
  platform::DeleteFile(path_);
  return CreateOwnFile(path_, 0600, why);
}

void ThumbnailFile::PrepareSpare() {
  spare_.Close();
  if (path_.empty()) return;
  platform::DeleteFile(sparePath());
  spare_ = platform::UniqueFd(OpenNew(sparePath(), 0600));
}

void ThumbnailFile::ReleaseOld() {
  old_.Close();
}

void ThumbnailFile::Discard() {
  old_.Close();
  // Only the spare this object made is removed; a file put at its name by someone else stays.
  if (spare_.held() && NamesFile(sparePath(), spare_.get())) platform::DeleteFile(sparePath());
  spare_.Close();
}

}  // namespace quorbit
