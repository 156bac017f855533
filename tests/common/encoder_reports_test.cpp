/*
 * Table-driven checks of how the encoder's text output is read. They cover leading integers, the
 * "Duration:" length, a progress chunk's "time=" value, and which error line becomes the failure
 * reason. They also cover how common reasons are put in plain words given the run's paths, and
 * when the output is judged unfinished. Each case carries its text or name into a failure message.
 */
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
  // A run of leading blanks and one sign are allowed, then digits up to the first non-digit: "
  // 42x" gives 42 and "12 3" gives 12. A sign not followed by a digit ("- 7", "+"), or no digit at
  // all, gives 0.
  const std::vector<Case> cases = {
      {" 42x", 42}, {"\t 7", 7}, {"+1", 1}, {"-7", -7},   {"- 7", 0},
      {"B", 0},     {"", 0},     {"+", 0},  {"12 3", 12},
  };
  for (const Case& c : cases) {
    // The text is quoted so the empty case, and the blanks in others, show in a failure.
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(IntegerValue(c.text), c.value);
  }
}

TEST(EncoderReports, DurationSeconds) {
  struct Case {
    std::string text;
    int seconds;
  };
  // The first "Duration: ", with its space, is read as hours, minutes and seconds, dropping the
  // fraction: 00:03:25.40 is 3*60 + 25 = 205, and 01:02:03.99 is 3600 + 120 + 3 = 3723. A cut-off
  // value counts what it has, so "01:02:" is 3720 and "1" is 3600. N/A, no marker, or no space
  // after the colon gives 0.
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
  // Plain seconds and h:m:s are both read, with the fraction dropped: 51.23 and 00:00:51.23 both
  // give 51. Hours are not limited to two digits, so 100:00:00.00 is 360000. Only the first time=
  // counts (65, not 540). N/A, a negative time, ".5", a bare "51" with no fraction, and a chunk
  // without time= give no value.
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
    // ProgressSeconds runs only on text that ProgressTextOfChunk found, so a chunk with no time
    // text and one with an unreadable time both compare as nullopt.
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
  // The reason is the last line that says something. Progress lines ended by \r, closing lines
  // such as "Conversion failed!", repeat notes and the statistics line are passed over. A "[name @
  // address]" prefix becomes "name: ", control characters become blanks, and an unterminated last
  // line still counts. With nothing left, the reason is empty.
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
      {"notes and statistics after the complaint are passed over",
       "av_interleaved_write_frame(): No space left on device\n    Last message repeated 4 times\n"
       "video:179kB audio:78kB subtitle:0kB other streams:0kB global headers:0kB\n",
       "av_interleaved_write_frame(): No space left on device"},
      {"nothing to say", "\n  \nConversion failed!\n", ""},
      {"empty", "", ""},
  };
  // The case name goes into the failure message in place of SCOPED_TRACE.
  for (const Case& c : cases) EXPECT_EQ(common::FailureReason(c.output), c.reason) << c.name;
}

}  // namespace

namespace {

// The encoder's last words as they end the failures users meet most, and what the user reads.
TEST(EncoderReports, ExplainedFailureReasonPutsCommonFailuresInPlainWords) {
  // Built from a source path and an output path; the empty one gives no path to match a complaint
  // against.
  const common::RunPaths conversion{"/in/my clip.flv", "/out/my clip.mp3"};
  const common::RunPaths toAvi{"/in/my clip.flv", "/out/my clip.avi"};
  const common::RunPaths unknown{};
  struct Case {
    const char* name;
    std::string output;
    common::RunPaths paths;
    std::string reason;
  };
  // A recognised complaint becomes plain words followed by "(encoder: <reason>)". The wording
  // depends on the complaint and on whether the path it names is the run's source or its output.
  // An output ending in .mp3, in any case, gets the MP3 wording. An unnamed path, unknown paths,
  // or words after the complaint keep the bare reason. For a full disk, the last complaint line is
  // quoted.
  const Case cases[] = {
      {"no sound for an MP3",
       "Output #0, mp3, to 'x':\nOutput file #0 does not contain any stream\n", conversion,
       "the source has no sound, so there is nothing to put in an MP3 (encoder: Output file #0 "
       "does not contain any stream)"},
      {"no stream for another output", "Output file #0 does not contain any stream\n", toAvi,
       "the source has nothing this kind of output can hold (encoder: Output file #0 does not "
       "contain any stream)"},
      {"the MP3 extension in capitals",
       "Output file #0 does not contain any stream\n",
       {"/in/a.flv", "/out/A.MP3"},
       "the source has no sound, so there is nothing to put in an MP3 (encoder: Output file #0 "
       "does not contain any stream)"},
      {"not media", "/in/my clip.flv: Invalid data found when processing input\n", conversion,
       "the source is not a video the encoder can read, or it is damaged (encoder: /in/my "
       "clip.flv: Invalid data found when processing input)"},
      {"full disk, closing lines after it",
       "Error writing trailer of /out/my clip.mp3: No space left on device\nvideo:0kB audio:81kB "
       "subtitle:0kB\nError closing file /out/my clip.mp3: No space left on device\nConversion "
       "failed!\n",
       conversion,
       "the disk is full (encoder: Error closing file /out/my clip.mp3: No space left on "
       "device)"},
      {"output refused", "/out/my clip.mp3: Permission denied\n", conversion,
       "the output folder cannot be written (encoder: /out/my clip.mp3: Permission denied)"},
      {"output on a read-only disk", "/out/my clip.mp3: Read-only file system\n", conversion,
       "the output folder cannot be written (encoder: /out/my clip.mp3: Read-only file system)"},
      {"source refused", "/in/my clip.flv: Permission denied\n", conversion,
       "the source cannot be read (encoder: /in/my clip.flv: Permission denied)"},
      {"output folder missing", "/out/my clip.mp3: No such file or directory\n", conversion,
       "the output folder does not exist (encoder: /out/my clip.mp3: No such file or directory)"},
      {"source gone", "/in/my clip.flv: No such file or directory\n", conversion,
       "the source file is no longer there (encoder: /in/my clip.flv: No such file or "
       "directory)"},
      // A path the run does not name is not guessed at.
      {"some other file refused", "/etc/fonts.conf: Permission denied\n", conversion,
       "/etc/fonts.conf: Permission denied"},
      {"paths unknown", "/out/my clip.mp3: No such file or directory\n", unknown,
       "/out/my clip.mp3: No such file or directory"},
      {"the complaint only inside the line", "/out/my clip.mp3: Permission denied here\n",
       conversion, "/out/my clip.mp3: Permission denied here"},
      {"any other failure keeps the encoder's words",
       "[wmv2 @ 0x55a9254b4b80] width must be multiple of 2\nConversion failed!\n", conversion,
       "wmv2: width must be multiple of 2"},
      {"nothing to say", "Conversion failed!\n", conversion, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(common::ExplainedFailureReason(c.output, c.paths), c.reason) << c.name;
}

TEST(EncoderReports, OutputLeftUnfinishedOnlyWhenTheTrailerOrTheCloseFailed) {
  struct Case {
    std::string output;
    bool unfinished;
  };
  // Only an "Error closing file" or "Error writing trailer of" report marks the output unfinished.
  // The first counts even after a progress line's \r, while the same words inside a metadata title
  // do not.
  const Case cases[] = {
      {"size=  82kB time=00:00:02.03\rError closing file o.mp3: No space left on device\n", true},
      {"Error writing trailer of o.avi: No space left on device\nvideo:48kB audio:0kB\n", true},
      {"size=  82kB time=00:00:02.03 bitrate= 328.2kbits/s\nvideo:0kB audio:81kB\n", false},
      {"  title : Error closing file of a clip\n", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(common::OutputLeftUnfinished(c.output), c.unfinished) << c.output;
}

}  // namespace
