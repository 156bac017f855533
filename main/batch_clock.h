// How long a batch has run and about how long it still needs, for the progress bar's tooltip.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace quorbit {

class BatchClock {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // The clock it reads; the steady clock unless a test gives another.
  explicit BatchClock(Clock now = std::chrono::steady_clock::now) : now_(std::move(now)) {}
  void setClock(Clock now) { now_ = std::move(now); }

  // A batch starts now.
  void Start();
  void Stop() { running_ = false; }
  bool running() const { return running_; }

  // The time spent since Start and the time left, estimated from the media seconds done so
  // far against the batch's total (totalSeconds) at the pace so far. Empty while no batch
  // runs.
  std::string Text(int64_t doneSeconds, int64_t totalSeconds) const;

 private:
  Clock now_;
  std::chrono::steady_clock::time_point start_{};
  bool running_ = false;
};

}  // namespace quorbit
