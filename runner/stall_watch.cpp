/*
 * Works out when a conversion counts as stalled: StallDeadline reads the deadline, StallReason
 * words it for the failure, and StallWatch moves the due time forward each time a position report
 * passes the furthest one seen.
 */
#include "runner/stall_watch.h"

#include <cstdlib>

namespace runner {

std::chrono::milliseconds StallDeadline() {
  const char* text = std::getenv("QUORBIT_STALL_DEADLINE_MS");
  if (text == nullptr || *text == '\0') return kStallDeadline;
  char* end = nullptr;
  const long long ms = std::strtoll(text, &end, 10);
  // Trailing text such as "10s", zero or a negative number falls back to the default.
  if (*end != '\0' || ms <= 0) return kStallDeadline;
  return std::chrono::milliseconds(ms);
}

std::string StallReason(std::chrono::milliseconds deadline) {
  const long long ms = deadline.count();
  std::string amount;
  // 90000 ms is no whole minute but is whole seconds, giving "90 seconds".
  if (ms % 60000 == 0) {
    amount = std::to_string(ms / 60000) + (ms == 60000 ? " minute" : " minutes");
  } else if (ms % 1000 == 0) {
    amount = std::to_string(ms / 1000) + (ms == 1000 ? " second" : " seconds");
  } else {
    amount = std::to_string(ms) + " ms";
  }
  return "the encoder made no progress for " + amount;
}

void StallWatch::Start(SteadyClock::time_point now, std::chrono::milliseconds deadline) {
  deadline_ = deadline;
  // Starting at -1 lets a first report of 0 seconds count as progress.
  furthest_ = -1;
  due_ = now + deadline_;
}

void StallWatch::Position(int seconds, SteadyClock::time_point now) {
  // Before Start, due_ is max, so reports are ignored.
  if (due_ == SteadyClock::time_point::max() || seconds <= furthest_) return;
  furthest_ = seconds;
  due_ = now + deadline_;
}

}  // namespace runner
