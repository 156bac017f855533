#include "common/encoder_reports.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using common::DurationSeconds;
using common::IntegerValue;
using common::ProgressSeconds;
using common::ProgressTextOfChunk;

TEST(EncoderReports, IntegerValue) {
  struct Case {
    std::string text;
    int value;
  };
  const std::vector<Case> cases = {
      {" 42x", 42}, {"\t 7", 7}, {"+1", 1}, {"-7", -7},   {"- 7", 0},
      {"B", 0},     {"", 0},     {"+", 0},  {"12 3", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(IntegerValue(c.text), c.value);
  }
}

TEST(EncoderReports, DurationSeconds) {
  struct Case {
    std::string text;
    int seconds;
  };
  const std::vector<Case> cases = {
      {"Duration: 00:03:25.40, start: 0.000000", 205},
      {"Duration: 01:02:03.99, start: 0.000000, bitrate: 512 kb/s", 3723},
      {"Duration: N/A, start: 0.000000, bitrate: N/A", 0},
      {"Input #0, flv, from 'clip.flv':\n  Metadata:\n  Duration: 00:00:10.05, start: 0.0", 10},
      {"Duration: 00:00:01.00 then Duration: 00:00:09.00", 1},
      {"Duration:00:00:09.00", 0},
      {"no report at all", 0},
      {"", 0},
      {"Duration: 00:0", 0},
      {"Duration: 01:02:0", 3720},
      {"Duration: 01:02:", 3720},
      {"Duration: 1", 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DurationSeconds(c.text), c.seconds);
  }
}

TEST(EncoderReports, ProgressOfChunk) {
  struct Case {
    std::string chunk;
    std::optional<int> seconds;
  };
  const std::vector<Case> cases = {
      {"frame= 1250 q=5.0 size= 2048kB time=51.23 bitrate= 327.5kbits/s", 51},
      {"size=     256kB time=00:00:51.23 bitrate= 41.0kbits/s", 51},
      {"time=01:02:03.99", 3723},
      {"time=100:00:00.00", 360000},
      {"time= 7.5", 7},
      {"time=00:01:05.00 bitrate=1 time=00:09:00.00", 65},
      {"time=N/A bitrate=N/A speed=1.5x", std::nullopt},
      {"time=-00:00:00.03 bitrate=N/A", std::nullopt},
      {"time=-5.0", std::nullopt},
      {"time=.5", std::nullopt},
      {"frame= 10 q=2.0 size= 2kB time=51", std::nullopt},
      {"speed=2.0x frame= 10 tim", std::nullopt},
      {"frame= 1250 q=5.0", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chunk);
    const std::optional<std::string_view> text = ProgressTextOfChunk(c.chunk);
    const std::optional<int> seconds = text ? ProgressSeconds(*text) : std::nullopt;
    EXPECT_EQ(seconds, c.seconds);
  }
}

}  // namespace

namespace {

// The encoder's error output as it ends a failed run, and the one line kept as the reason.
TEST(EncoderReports, FailureReasonIsTheLastLineThatSaysSomething) {
  struct Case {
    const char* name;
    std::string output;
    std::string reason;
  };
  const Case cases[] = {
      {"no stream for the output",
       "  Stream #0:0: Video: flv1, yuv420p, 160x120\nOutput #0, mp3, to 'v.mp3':\n"
       "Output file #0 does not contain any stream\n",
       "Output file #0 does not contain any stream"},
      {"the component's complaint, not the closing lines",
       "  Stream #0:0 -> #0:1 (mp3 (mp3float) -> wmav2 (native))\n"
       "[wmv2 @ 0x55a9254b4b80] width must be multiple of 2\n"
       "Error initializing output stream 0:0 -- Error while opening encoder for output stream "
       "#0:0 - maybe incorrect parameters such as bit_rate, rate, width or height\n"
       "Conversion failed!\n",
       "wmv2: width must be multiple of 2"},
      {"not media",
       "  libpostproc    56.  6.100\n/in/t.flv: Invalid data found when processing input\n",
       "/in/t.flv: Invalid data found when processing input"},
      {"progress lines and carriage returns are passed over",
       "boom\r\nframe=  10 fps=0.0 q=2.0 size=  1kB time=00:00:00.40\rsize=  2kB time=1.0\r\n\n",
       "boom"},
      {"a tail cut mid-line still gives its last line", "tream #0\n  in the middle, no newline",
       "in the middle, no newline"},
      {"control characters become blanks", "bad\tbyte\x01here\n", "bad byte here"},
      {"a bracket that names no component stays", "[note] left alone\n", "[note] left alone"},
      {"nothing to say", "\n  \nConversion failed!\n", ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(common::FailureReason(c.output), c.reason) << c.name;
}

}  // namespace
