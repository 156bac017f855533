// The deadline of a conversion that makes no progress: what counts as progress, what the
// reason says, and norcel ending a stalled fake encoder (with a deadline of seconds, through
// its test seam) while leaving a slow one, and any probe, alone.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/reason_file.h"
#include "runner/stall_watch.h"
#include "runner_support.h"

namespace {

using namespace runner_testing;
using common::JOB_ENDED;
using common::JOB_PROGRESS;
using common::JOB_STARTED;
using runner::StallWatch;
using runner::SteadyClock;
using std::chrono::milliseconds;
using testing_support::FileExists;
using testing_support::PrivateSystemFolder;
using testing_support::ReadWholeFile;
using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_support::WaitUntil;

TEST(StallWatch, OnlyAPositionBeyondTheFurthestMovesTheDeadline) {
  const SteadyClock::time_point t0{};
  const milliseconds deadline(1000);
  const auto at = [&](int ms) { return t0 + milliseconds(ms); };
  struct Step {
    int atMs;
    int seconds;
    int dueMs;  // Due() after the step
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"no report: due a deadline after the start", {}},
      {"the first report counts, even at 0", {{300, 0, 1300}}},
      {"each new second counts", {{300, 1, 1300}, {900, 2, 1900}, {1500, 5, 2500}}},
      {"a repeated position is none", {{300, 1, 1300}, {900, 1, 1300}, {1200, 1, 1300}}},
      {"a position that goes back is none", {{300, 4, 1300}, {900, 2, 1300}, {1100, 5, 2100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StallWatch watch;
    EXPECT_EQ(watch.Due(), SteadyClock::time_point::max());
    watch.Start(t0, deadline);
    EXPECT_EQ(watch.Due(), at(1000));
    for (const Step& step : c.steps) {
      watch.Position(step.seconds, at(step.atMs));
      EXPECT_EQ(watch.Due(), at(step.dueMs)) << "after " << step.seconds << " s at " << step.atMs;
    }
  }
  // Reports before the start (a probe's watch is never started) set no deadline.
  StallWatch never;
  never.Position(3, t0);
  EXPECT_EQ(never.Due(), SteadyClock::time_point::max());
}

TEST(StallWatch, ReasonNamesTheDeadlineAndTheSeamOverridesIt) {
  struct Case {
    milliseconds deadline;
    const char* reason;
  };
  const Case reasons[] = {
      {runner::kStallDeadline, "the encoder made no progress for 10 minutes"},
      {milliseconds(60000), "the encoder made no progress for 1 minute"},
      {milliseconds(90000), "the encoder made no progress for 90 seconds"},
      {milliseconds(1000), "the encoder made no progress for 1 second"},
      {milliseconds(1500), "the encoder made no progress for 1500 ms"},
  };
  for (const Case& c : reasons) EXPECT_EQ(runner::StallReason(c.deadline), c.reason);

  struct Seam {
    std::optional<std::string> value;
    milliseconds deadline;
  };
  const Seam seams[] = {
      {std::nullopt, runner::kStallDeadline}, {"2500", milliseconds(2500)},
      {"", runner::kStallDeadline},           {"0", runner::kStallDeadline},
      {"-5", runner::kStallDeadline},         {"12s", runner::kStallDeadline},
  };
  for (const Seam& s : seams) {
    ScopedEnv env("QUORBIT_STALL_DEADLINE_MS", s.value);
    EXPECT_EQ(runner::StallDeadline(), s.deadline) << s.value.value_or("(unset)");
  }
}

// A deadline of seconds for the runners these tests start.
constexpr int kDeadlineMs = 3000;
const char* const kStallReason = "the encoder made no progress for 3 seconds";

std::string Fake(const std::string& steps) {
  return "\"" + kFake + "\" " + steps;
}

// Steps that report a new position every stepMs, count times, from second 1 on.
std::string Advancing(int count, int stepMs) {
  std::string steps;
  for (int i = 1; i <= count; ++i)
    steps += "err:time=" + std::to_string(i) + ".0\\r sleep:" + std::to_string(stepMs) + " ";
  return steps;
}

// The same position, every stepMs, count times.
std::string Repeating(int count, int stepMs) {
  std::string steps;
  for (int i = 0; i < count; ++i)
    steps += "\"err:frame= 10 time=00:00:03.00 speed=0x\\r\" sleep:" + std::to_string(stepMs) + " ";
  return steps;
}

struct StallRow {
  const char* name;
  bool probe;
  std::string steps;  // of the fake encoder, after it writes its pid
  bool cutOff;        // ended by the runner for want of progress
};

TEST(NorcelStall, StalledConversionIsEndedWithItsReasonAndOthersAreLeftAlone) {
  PrivateSystemFolder system;
  TempDir dir;
  ScopedEnv deadline("QUORBIT_STALL_DEADLINE_MS", std::to_string(kDeadlineMs));
  const StallRow rows[] = {
      {"reports once, then works on without progress", false, "err:time=1.0\\r sleep:60000", true},
      {"never reports at all", false, "sleep:60000", true},
      {"reports one position over and over", false, Repeating(150, 200), true},
      {"moves on after a while, then stalls", false, Advancing(3, 300) + "sleep:60000", true},
      // Well past the deadline in all, never that long between two new positions.
      {"advances slowly", false, Advancing(50, 100) + "exit:0", false},
      {"a probe that takes longer than the deadline", true,
       "sleep:" + std::to_string(kDeadlineMs + 2000) + " \"err:Duration: 00:00:42.00,\" exit:0",
       false},
  };
  for (const StallRow& row : rows) {
    SCOPED_TRACE(row.name);
    MainWindow main;
    const std::string pidFile = dir.File(std::string(row.name) + " pid");
    auto child =
        StartJob(main.handle(), row.probe, Fake("\"pidfile:" + pidFile + "\" " + row.steps));
    ASSERT_TRUE(WaitForExit(&child, &main, std::chrono::seconds(60)));
    ASSERT_FALSE(main.reports().empty());
    EXPECT_EQ(main.reports().front(), (Report{JOB_STARTED, 0}));
    const std::string reason = common::TakeFailureReason(main.handle());
    if (row.cutOff) {
      EXPECT_EQ(main.reports().back(), (Report{JOB_ENDED, common::JOB_ENCODER_FAILED}));
      EXPECT_EQ(reason, kStallReason);
      // Ended as a stop ends it: the encoder is gone with the runner.
      ASSERT_TRUE(FileExists(pidFile));
      EXPECT_TRUE(WaitUntil([&] { return ProcessGone(std::stoi(ReadWholeFile(pidFile))); }));
    } else {
      EXPECT_EQ(main.reports().back(), (Report{JOB_ENDED, row.probe ? 42 : 0}));
      EXPECT_EQ(reason, "");
    }
    EXPECT_EQ(main.Count(JOB_ENDED), 1u);
  }
}

}  // namespace
