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

// Lines that are no reason: progress, the banner's section headers, and the closing lines
// the encoder prints after every failure.
bool SaysNothing(std::string_view line) {
  return line.empty() || StartsWith(line, "frame=") || StartsWith(line, "size=") ||
         line.back() == ':' || line == "Conversion failed!" ||
         StartsWith(line, "Error initializing output stream") ||
         StartsWith(line, "Exiting normally");
}

}  // namespace

std::string FailureReason(std::string_view errorOutput) {
  std::string_view reason;
  size_t start = 0;
  while (start <= errorOutput.size()) {
    size_t end = errorOutput.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = errorOutput.size();
    const std::string_view line = Trimmed(errorOutput.substr(start, end - start));
    if (!SaysNothing(line)) reason = line;
    start = end + 1;
  }
  std::string text(reason);
  // "[wmv2 @ 0x55a9254b4b80] width must be multiple of 2" -> "wmv2: width must be ..."
  if (StartsWith(reason, "[")) {
    const size_t at = reason.find(" @ ");
    const size_t close = reason.find("] ");
    if (at != std::string_view::npos && close != std::string_view::npos && at < close)
      text = std::string(reason.substr(1, at - 1)) + ": " + std::string(reason.substr(close + 2));
  }
  // Only text a user can read goes on.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return text;
}

}  // namespace common
