/*
 * Tests CallWithDeadline, which runs a call under a time limit. In time, it gives the call's own
 * result and never runs the unblock step. Past the limit, the result is empty even if the unblock
 * step frees the call, and a call still blocked after the second wait is left running on its own.
 */
#include "platform/deadline_call.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using std::chrono::milliseconds;

// Blocks until released; shared so that a call left detached still has it.
struct Gate {
  // Set from another thread, so it is atomic for Wait to see.
  std::atomic<bool> open{false};
  bool Wait() const {
    while (!open) std::this_thread::yield();
    // Always true, so an empty result below can only come from lateness.
    return true;
  }
};

TEST(DeadlineCall, ACallInTimeGivesItsResultAndNoUnblock) {
  // Both values, so a false result is not mistaken for an empty one.
  for (const bool result : {true, false}) {
    int unblocks = 0;
    EXPECT_EQ(platform::CallWithDeadline([result] { return result; }, milliseconds(60000),
                                         [&] { ++unblocks; }, milliseconds(0)),
              result);
    EXPECT_EQ(unblocks, 0);
  }
}

TEST(DeadlineCall, ACallPastTheDeadlineIsUnblockedAndReportedLate) {
  auto gate = std::make_shared<Gate>();
  int unblocks = 0;
  // The gate stays shut past 50 ms; the unblock step opens it, and the long second wait lets the
  // call end.
  const auto result = platform::CallWithDeadline([gate] { return gate->Wait(); }, milliseconds(50),
                                                 [&] {
                                                   ++unblocks;
                                                   gate->open = true;
                                                 },
                                                 milliseconds(60000));
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(unblocks, 1);
}

TEST(DeadlineCall, ACallThatStaysBlockedIsLeftBehindWithWhatItHolds) {
  auto gate = std::make_shared<Gate>();
  std::weak_ptr<Gate> watch = gate;
  // No unblock step and a 20 ms second wait: the call is still blocked when both run out.
  const auto result = platform::CallWithDeadline([gate] { return gate->Wait(); }, milliseconds(20),
                                                 {}, milliseconds(20));
  EXPECT_FALSE(result.has_value());
  // The detached call still holds its gate; released, it ends and lets go of it.
  gate->open = true;
  gate.reset();
  // Up to 60 s for the detached call to end and drop the last reference.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!watch.expired() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
