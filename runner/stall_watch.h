// The deadline of a conversion that makes no progress. A source can promise a length it does
// not hold (a short clip followed by a great run of zeros): the encoder then reads on at full
// speed for hours without its encoded time moving. A conversion whose encoded time has not
// moved on for kStallDeadline is ended as a stop ends it, and fails with StallReason.
#pragma once

#include <chrono>
#include <string>

namespace runner {

using SteadyClock = std::chrono::steady_clock;

// Minutes, never seconds. The longest wait between two new positions measured for a default
// profile on a 20 s 1920x1080 source, on a shared two-core machine that was also compiling, was
// 4 s (uncompressed AVI; H.264 2.7 s, WMV 1.6 s, DVD 1.1 s): ten minutes leaves a margin of
// over a hundred times for slower machines and bigger pictures.
constexpr std::chrono::milliseconds kStallDeadline = std::chrono::minutes(10);

// Test seam: QUORBIT_STALL_DEADLINE_MS, a positive whole number of milliseconds in norcel's
// environment, replaces kStallDeadline. Anything else there is ignored.
std::chrono::milliseconds StallDeadline();

// "the encoder made no progress for N minutes"; a deadline of no whole minutes is given in
// seconds, or in milliseconds when it is no whole number of those either.
std::string StallReason(std::chrono::milliseconds deadline);

// When a run is due to be ended for want of progress. Progress is a position report beyond the
// furthest one so far: a position repeated, or one that goes back, is none. Not thread-safe.
class StallWatch {
 public:
  // The run starts at now; its first position report counts as progress.
  void Start(SteadyClock::time_point now, std::chrono::milliseconds deadline);
  // A position report of seconds encoded, received at now.
  void Position(int seconds, SteadyClock::time_point now);
  // The last progress (or the start) plus the deadline; time_point::max() before Start.
  SteadyClock::time_point Due() const { return due_; }

 private:
  std::chrono::milliseconds deadline_{kStallDeadline};
  int furthest_ = -1;
  SteadyClock::time_point due_ = SteadyClock::time_point::max();
};

}  // namespace runner
