#include "common/encoder_reports.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace common {

namespace {

constexpr std::string_view kDurationMark = "Duration: ";
constexpr std::string_view kTimeMark = "time=";

// Offsets from the 'D' of "Duration: " of the hours, minutes and seconds fields, 2 chars each.
constexpr std::size_t kHoursOffset = 10;
constexpr std::size_t kMinutesOffset = 13;
constexpr std::size_t kSecondsOffset = 16;
constexpr std::size_t kFieldWidth = 2;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return pos;
}

// Decimal digits from pos on, accumulated unsigned so that an overlong number wraps instead of
// overflowing; pos ends after the last digit.
uint32_t ReadDigits(std::string_view text, std::size_t& pos) {
  uint32_t value = 0;
  while (pos < text.size() && IsDigit(text[pos]))
    value = value * 10u + static_cast<uint32_t>(text[pos++] - '0');
  return value;
}

int Field(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return 0;
  return IntegerValue(text.substr(offset, kFieldWidth));
}

}  // namespace

int IntegerValue(std::string_view text) {
  std::size_t pos = SkipBlanks(text, 0);
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  const uint32_t magnitude = ReadDigits(text, pos);
  return static_cast<int>(negative ? 0u - magnitude : magnitude);
}

int DurationSeconds(std::string_view text) {
  const std::size_t at = text.find(kDurationMark);
  if (at == std::string_view::npos) return 0;
  const std::string_view report = text.substr(at);
  return Field(report, kHoursOffset) * 3600 + Field(report, kMinutesOffset) * 60 +
         Field(report, kSecondsOffset);
}

std::optional<std::string_view> ProgressTextOfChunk(std::string_view chunk) {
  const std::size_t at = chunk.find(kTimeMark);
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t start = at + kTimeMark.size();
  const std::size_t dot = chunk.find('.', start);
  if (dot == std::string_view::npos) return std::nullopt;
  return chunk.substr(start, dot - start);
}

std::optional<int> ProgressSeconds(std::string_view text) {
  std::size_t pos = SkipBlanks(text, 0);
  if (pos < text.size() && text[pos] == '+') ++pos;
  // Also turns away a '-': a position before the start is no progress to report.
  if (pos >= text.size() || !IsDigit(text[pos])) return std::nullopt;
  // Clock form "h:mm:ss" folds to seconds field by field; plain seconds is the one-field case.
  uint32_t seconds = ReadDigits(text, pos);
  for (int field = 1;
       field < 3 && pos + 1 < text.size() && text[pos] == ':' && IsDigit(text[pos + 1]); ++field) {
    ++pos;
    seconds = seconds * 60u + ReadDigits(text, pos);
  }
  // A value that wrapped past int would read as negative, and a negative position means nothing.
  if (seconds > static_cast<uint32_t>(std::numeric_limits<int>::max())) return std::nullopt;
  return static_cast<int>(seconds);
}

namespace {

std::string_view Trimmed(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = line.find_last_not_of(" \t");
  return line.substr(first, last - first + 1);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Lines that are no reason: progress, statistics, the notes that fold repeated messages, the
// banner's section headers, and the closing lines the encoder prints after every failure.
bool SaysNothing(std::string_view line) {
  return line.empty() || StartsWith(line, "frame=") || StartsWith(line, "size=") ||
         (StartsWith(line, "video:") && line.find(" audio:") != std::string_view::npos) ||
         StartsWith(line, "Last message repeated") || line.back() == ':' ||
         line == "Conversion failed!" || StartsWith(line, "Error initializing output stream") ||
         StartsWith(line, "Exiting normally");
}

// Calls visit(line) for each trimmed line of text, in order; stops when visit returns true.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    if (visit(Trimmed(text.substr(start, end - start)))) return;
    start = end + 1;
  }
}

std::string_view LastLineThatSaysSomething(std::string_view errorOutput) {
  std::string_view reason;
  ForEachLine(errorOutput, [&](std::string_view line) {
    if (!SaysNothing(line)) reason = line;
    return false;
  });
  return reason;
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The path of a "path: complaint" line, as the encoder writes one for a file it cannot open;
// nullopt when line does not end in ": " + complaint.
std::optional<std::string_view> PathOfComplaint(std::string_view line, std::string_view complaint) {
  const size_t tail = complaint.size() + 2;
  if (line.size() <= tail || line.substr(line.size() - complaint.size()) != complaint ||
      line.substr(line.size() - tail, 2) != ": ")
    return std::nullopt;
  return line.substr(0, line.size() - tail);
}

bool IsPath(std::string_view path, const std::string& known) {
  return !known.empty() && path == known;
}

bool EndsWithMp3(const std::string& path) {
  if (path.size() < 4) return false;
  std::string extension = path.substr(path.size() - 4);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == ".mp3";
}

// Plain words for the encoder's line, or empty when it is not one users meet often.
std::string PlainWords(std::string_view line, const RunPaths& paths) {
  if (Contains(line, "No space left on device")) return "the disk is full";
  if (Contains(line, "does not contain any stream")) {
    return EndsWithMp3(paths.output)
               ? "the source has no sound, so there is nothing to put in an MP3"
               : "the source has nothing this kind of output can hold";
  }
  if (Contains(line, "Invalid data found when processing input"))
    return "the source is not a video the encoder can read, or it is damaged";
  for (std::string_view refusal :
       {"Permission denied", "Operation not permitted", "Read-only file system"}) {
    if (auto path = PathOfComplaint(line, refusal)) {
      if (IsPath(*path, paths.source)) return "the source cannot be read";
      if (IsPath(*path, paths.output)) return "the output folder cannot be written";
    }
  }
  if (auto path = PathOfComplaint(line, "No such file or directory")) {
    if (IsPath(*path, paths.source)) return "the source file is no longer there";
    if (IsPath(*path, paths.output)) return "the output folder does not exist";
  }
  return "";
}

// "[wmv2 @ 0x55a9254b4b80] width must be multiple of 2" -> "wmv2: width must be ...", with
// only text a user can read.
std::string AsReason(std::string_view line) {
  std::string text(line);
  if (StartsWith(line, "[")) {
    const size_t at = line.find(" @ ");
    const size_t close = line.find("] ");
    if (at != std::string_view::npos && close != std::string_view::npos && at < close)
      text = std::string(line.substr(1, at - 1)) + ": " + std::string(line.substr(close + 2));
  }
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return text;
}

}  // namespace

std::string FailureReason(std::string_view errorOutput) {
  return AsReason(LastLineThatSaysSomething(errorOutput));
}

std::string ExplainedFailureReason(std::string_view errorOutput, const RunPaths& paths) {
  const std::string_view line = LastLineThatSaysSomething(errorOutput);
  const std::string encoderWords = AsReason(line);
  if (encoderWords.empty()) return "";
  const std::string plain = PlainWords(line, paths);
  return plain.empty() ? encoderWords : plain + " (encoder: " + encoderWords + ")";
}

bool OutputLeftUnfinished(std::string_view errorOutput) {
  bool unfinished = false;
  ForEachLine(errorOutput, [&](std::string_view line) {
    unfinished =
        StartsWith(line, "Error writing trailer of ") || StartsWith(line, "Error closing file ");
    return unfinished;
  });
  return unfinished;
}

}  // namespace common
