// Termination signals turned into readable bytes, so that an event loop can shut down in
// order instead of the process dying in the middle of whatever it was doing.
#pragma once

#include <csignal>
#include <vector>

namespace platform {

// While an object lives, each of its signals writes its number as one byte to a pipe whose
// read end is fd(). One object at a time; the signals' earlier dispositions come back when
// it is destroyed.
class SignalPipe {
 public:
  explicit SignalPipe(const std::vector<int>& numbers);
  ~SignalPipe();
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  // False when the pipe or a handler could not be set up; then no handler is installed.
  bool installed() const { return installed_; }
  // Non-blocking; readable once a signal has arrived.
  int fd() const { return readFd_; }
  // The signals that arrived since the last call, oldest first.
  std::vector<int> Take();

 private:
  struct Saved {
    int signal;
    struct sigaction action;
  };
  std::vector<Saved> saved_;
  int readFd_ = -1;
  bool installed_ = false;
};

}  // namespace platform
