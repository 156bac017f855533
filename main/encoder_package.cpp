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

// Copies the file at source into the open file out; false on any read or write failure.
bool CopyInto(const std::string& source, int out) {
  platform::UniqueFd in(open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in.held()) return false;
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
  const std::string part = encoderPath_ + ".part";
  // Left by a put-back that was cut short; the system folder is ours alone.
  platform::DeleteFile(part);
  platform::UniqueFd out(
      open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  bool whole = out.held() && CopyInto(packagePath_, out.get()) && fsync(out.get()) == 0;
  // A full disk may show only when the file is closed.
  if (out.held()) whole = close(out.Release()) == 0 && whole;
  if (whole && std::rename(part.c_str(), encoderPath_.c_str()) == 0) return true;
  platform::DeleteFile(part);
  return false;
}

}  // namespace quorbit
