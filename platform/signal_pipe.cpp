#include "platform/signal_pipe.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>

namespace platform {

namespace {

// The write end the handler uses; -1 while no object lives.
std::atomic<int> gWriteFd{-1};

void OnSignal(int signal) {
  // Only async-signal-safe calls here, and errno is the interrupted code's.
  const int saved = errno;
  const int fd = gWriteFd.load();
  if (fd >= 0) {
    const unsigned char byte = static_cast<unsigned char>(signal);
    // A full pipe already holds enough bytes to wake the reader; this one may be lost.
    [[maybe_unused]] const ssize_t n = write(fd, &byte, 1);
  }
  errno = saved;
}

}  // namespace

SignalPipe::SignalPipe(const std::vector<int>& numbers) {
  int ends[2];
  if (gWriteFd.load() >= 0 || pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  readFd_ = ends[0];
  gWriteFd.store(ends[1]);
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls go on; the loop learns of the signal through the pipe.
  action.sa_flags = SA_RESTART;
  for (int s : numbers) {
    Saved saved{s, {}};
    if (sigaction(s, &action, &saved.action) != 0) {
      for (const Saved& back : saved_) sigaction(back.signal, &back.action, nullptr);
      saved_.clear();
      close(gWriteFd.exchange(-1));
      close(readFd_);
      readFd_ = -1;
      return;
    }
    saved_.push_back(saved);
  }
  installed_ = true;
}

SignalPipe::~SignalPipe() {
  if (!installed_) return;
  for (const Saved& back : saved_) sigaction(back.signal, &back.action, nullptr);
  close(gWriteFd.exchange(-1));
  close(readFd_);
}

std::vector<int> SignalPipe::Take() {
  std::vector<int> out;
  unsigned char buffer[64];
  for (;;) {
    const ssize_t n = read(readFd_, buffer, sizeof buffer);
    if (n > 0) {
      out.insert(out.end(), buffer, buffer + n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  return out;
}

}  // namespace platform
