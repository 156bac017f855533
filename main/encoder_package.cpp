#include "main/encoder_package.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "common/text_codec.h"
#include "platform/files.h"
#include "platform/process.h"

namespace quorbit {

namespace {

// Writes all of size bytes; false on any failure (a short write on a full disk included).
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Copies the regular file at source into the open file out; false on any read or write
// failure, and for anything else at source (a named pipe is not waited on, a device not read
// without end).
bool CopyInto(const std::string& source, int out) {
  platform::UniqueFd in(open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat st {};
  if (!in.held() || fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const int flags = fcntl(in.get(), F_GETFL);
  if (flags < 0 || fcntl(in.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return false;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(in.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!WriteAll(out, buffer, static_cast<size_t>(n))) return false;
  }
}

}  // namespace

EncoderPackage::EncoderPackage(std::string packagePath, std::string encoderPath)
    : packagePath_(std::move(packagePath)), encoderPath_(std::move(encoderPath)) {}

void EncoderPackage::Unpack(const std::function<void()>& progress) const {
  platform::DeleteFile(encoderPath_);
  common::UnscrambleFile(packagePath_, encoderPath_, common::UnpackSeed, progress);
  chmod(encoderPath_.c_str(), S_IRWXU);
}

bool EncoderPackage::PutBack() const {
  std::string part = encoderPath_ + ".part";
  // Left by a put-back that was cut short; the system folder is ours alone. Removing a link
  // that stands there removes the link, never what it points at; whatever cannot be removed
  // (a folder) is left, and the copy goes under another name.
  platform::DeleteFile(part);
  platform::UniqueFd out(platform::CreateNewFile(part, 0600, &part));
  if (!out.held()) return false;
  bool whole = CopyInto(packagePath_, out.get()) && fsync(out.get()) == 0;
  // A full disk may show only when the file is closed.
  whole = close(out.Release()) == 0 && whole;
  if (whole && std::rename(part.c_str(), encoderPath_.c_str()) == 0) return true;
  unlink(part.c_str());
  return false;
}

}  // namespace quorbit
