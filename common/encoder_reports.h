// Reading the numbers out of what the encoder prints on its error stream: the length a probe
// reports and the position a conversion has reached.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common {

// Leading blanks, an optional sign, then decimal digits up to the first other character.
// A text without a digit gives 0; a value beyond int wraps around.
int IntegerValue(std::string_view text);

// Whole seconds of the first "Duration: hh:mm:ss" in text, fields read by IntegerValue as far as
// the text goes. 0 when there is no "Duration: ".
int DurationSeconds(std::string_view text);

// The text between the first "time=" of chunk and the first "." after it; nullopt when either is
// missing from this chunk.
std::optional<std::string_view> ProgressTextOfChunk(std::string_view chunk);

// Seconds of a progress text as ProgressTextOfChunk cuts it: plain seconds ("51") or clock form
// ("01:02:03", hours of any width). nullopt for a text without a digit or a negative value.
std::optional<int> ProgressSeconds(std::string_view text);

// Why a run failed, in one line of the encoder's own words: the last line of errorOutput that
// says something (progress lines, statistics, "Last message repeated" notes, blank lines,
// section headers and the encoder's closing "Conversion failed!" and "Error initializing
// output stream" lines left out). A line that names its component as "[name @ 0x...] text"
// gives "name: text". Empty when nothing is left.
std::string FailureReason(std::string_view errorOutput);

// The two files a run works on, as its command line names them, so that a complaint about a
// path can say which one it is. Either may be empty: then no complaint is taken to be about it.
struct RunPaths {
  std::string source;
  std::string output;
};

// Why a run failed, for its user: FailureReason's line, and for the failures users meet most
// (no sound for an MP3, a source the encoder cannot read, a full disk, an output folder that
// cannot be written or is missing, a source that is gone) plain words before it, as
// "plain words (encoder: line)". Empty when FailureReason is.
std::string ExplainedFailureReason(std::string_view errorOutput, const RunPaths& paths);

// True when errorOutput says the output could not be finished (its trailer or its closing
// failed): the encoder leaves a cut-off file behind then and may still exit with status 0.
bool OutputLeftUnfinished(std::string_view errorOutput);

}  // namespace common
