/*
 * Reads and edits profile files by loading the whole file, splitting it into lines that keep their
 * line ends, and finding the first matching section and key with Locate. The readers return the
 * value found, or the default, cut to the caller's buffer size. WriteProfileString splices one
 * key=value line into the original bytes at the place Locate reports and hands the result to
 * ReplaceFile, so the lines it does not touch keep their bytes. WriteProfileSection reads nothing
 * and writes a new file with one section.
 */
#include "platform/profile_file.h"

#include <sys/stat.h>

#include <cstdint>
#include <vector>

namespace platform {
namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr size_t kUtf8BomSize = 3;

// kMissing lets a write start from empty contents; kError makes it give up without touching the
// file.
enum class ReadResult { kOk, kMissing, kError };

// Reads the whole file; mode (when given) receives its permission bits.
ReadResult ReadFile(const std::string& path, std::string* contents, mode_t* mode = nullptr) {
  RegularFileFacts facts;
  // A failed read is sorted by facts.missing, so an absent file can still be created while an
  // unreadable one cannot.
  if (!ReadRegularFile(path, kMaxProfileFileBytes, contents, nullptr, &facts))
    return facts.missing ? ReadResult::kMissing : ReadResult::kError;
  if (mode) *mode = facts.mode;
  return ReadResult::kOk;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Lengths must match first; then only A-Z are folded, so any byte above 127 must match exactly.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

std::string Trim(const std::string& text, size_t begin, size_t end) {
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// The position of c in [begin, end), or end.
size_t FindInLine(const std::string& text, char c, size_t begin, size_t end) {
  while (begin < end && text[begin] != c) ++begin;
  return begin;
}

// Strips a single pair, and only when both ends hold the same quote: 'a' gives a, "a' stays as it
// is, and a lone quote is kept.
std::string Unquote(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// One line of the file: its text is [begin, end), its line end [end, next).
struct Line {
  size_t begin;
  size_t end;
  size_t next;
};

// CR LF, LF and a lone CR each end a line. A last line with no line end gets next == end, which
// the writers check. Example: "a\r\nb" gives {0,1,3} and {3,4,4}. Empty contents give no lines.
std::vector<Line> SplitLines(const std::string& contents, size_t start) {
  std::vector<Line> lines;
  size_t pos = start;
  while (pos < contents.size()) {
    size_t end = pos;
    while (end < contents.size() && contents[end] != '\n' && contents[end] != '\r') ++end;
    size_t next = end;
    if (next < contents.size()) {
      if (contents[next] == '\r' && next + 1 < contents.size() && contents[next + 1] == '\n')
        next += 2;
      else
        next += 1;
    }
    lines.push_back({pos, end, next});
    pos = next;
  }
  return lines;
}

// Where a key of a section is in the file, as far as it is there.
struct Location {
  std::vector<Line> lines;
  bool sectionFound = false;
  // The last line of the section that is not blank (the header when there is none).
  size_t lastSectionLine = 0;
  bool keyFound = false;
  size_t keyLine = 0;
  std::string value;
};

Location Locate(const std::string& contents, const std::string& section, const std::string& key) {
  Location loc;
  // The byte order mark is skipped by starting the split after it, so it never becomes part of the
  // first line's text.
  size_t start = contents.compare(0, kUtf8BomSize, kUtf8Bom) == 0 ? kUtf8BomSize : 0;
  loc.lines = SplitLines(contents, start);
  bool inSection = false;
  for (size_t i = 0; i < loc.lines.size(); ++i) {
    const Line& line = loc.lines[i];
    size_t first = line.begin;
    while (first < line.end && IsBlank(contents[first])) ++first;
    // Blank lines never move lastSectionLine, so an appended key goes before the blank lines that
    // end a section.
    if (first == line.end) continue;
    if (contents[first] == '[') {
      // Only the first section of the name counts, so its end is the end of the search.
      if (inSection) break;
      // A header with no ']' takes the rest of its line as its name.
      size_t nameEnd = FindInLine(contents, ']', first + 1, line.end);
      if (SameName(Trim(contents, first + 1, nameEnd), section)) {
        inSection = true;
        loc.sectionFound = true;
        loc.lastSectionLine = i;
      }
      continue;
    }
    if (!inSection) continue;
    // Every non-blank line in the section counts, including comments and lines that come after the
    // key has been found.
    loc.lastSectionLine = i;
    // Once the key is found, later duplicates are not matched, so the first value wins.
    if (loc.keyFound || contents[first] == ';') continue;
    size_t equals = FindInLine(contents, '=', first, line.end);
    if (equals == line.end) continue;
    if (SameName(Trim(contents, first, equals), key)) {
      loc.keyFound = true;
      loc.keyLine = i;
      loc.value = Unquote(Trim(contents, equals + 1, line.end));
    }
  }
  return loc;
}

// Keeps at most bufferSize-1 bytes, which leaves room for a terminator; "hello" with size 4 gives
// "hel", and size 0 gives "".
std::string Truncate(std::string text, size_t bufferSize) {
  if (bufferSize == 0) return std::string();
  if (text.size() > bufferSize - 1) text.resize(bufferSize - 1);
  return text;
}

// Uses the line end of the first line that has one; an empty file, or one made of a single
// unterminated line, gets LF.
std::string LineEndStyle(const std::string& contents, const std::vector<Line>& lines) {
  for (const Line& line : lines)
    if (line.next > line.end) return contents.substr(line.end, line.next - line.end);
  return "\n";
}

}  // namespace

std::string ReadProfileString(const std::string& section, const std::string& key,
                              const std::string& defaultValue, size_t bufferSize,
                              const std::string& path) {
  std::string contents;
  if (ReadFile(path, &contents) != ReadResult::kOk) return Truncate(defaultValue, bufferSize);
  Location loc = Locate(contents, section, key);
  return Truncate(loc.keyFound ? loc.value : defaultValue, bufferSize);
}

int ReadProfileInt(const std::string& section, const std::string& key, int defaultValue,
                   const std::string& path) {
  std::string contents;
  if (ReadFile(path, &contents) != ReadResult::kOk) return defaultValue;
  Location loc = Locate(contents, section, key);
  if (!loc.keyFound || loc.value.empty()) return defaultValue;
  const std::string& text = loc.value;
  size_t pos = 0;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    ++pos;
  }
  // Unsigned arithmetic wraps modulo 2^32 where signed overflow would be undefined.
  uint32_t result = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
    result = result * 10u + static_cast<uint32_t>(text[pos] - '0');
  // Negation stays unsigned before the cast: "-5" becomes 2^32-5, which reads back as -5;
  // "4294967297" wraps to 1.
  if (negative) result = 0u - result;
  return static_cast<int32_t>(result);
}

bool WriteProfileString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& path) {
  std::string contents;
  // A new file gets owner read and write; for an existing file, ReadFile overwrites this with the
  // file's own bits.
  mode_t mode = S_IRUSR | S_IWUSR;
  switch (ReadFile(path, &contents, &mode)) {
    case ReadResult::kError:
      return false;
    case ReadResult::kMissing:
      contents.clear();
      break;
    case ReadResult::kOk:
      break;
  }

  Location loc = Locate(contents, section, key);
  const std::string eol = LineEndStyle(contents, loc.lines);
  const std::string entry = key + "=" + value;
  std::string result;
  if (loc.keyFound) {
    const Line& line = loc.lines[loc.keyLine];
    // Only the key line's text is swapped, so its line end stays and the key takes the caller's
    // spelling: "A = 1" becomes "a=2".
    result = contents.substr(0, line.begin) + entry + contents.substr(line.end);
  } else if (loc.sectionFound) {
    const Line& last = loc.lines[loc.lastSectionLine];
    // The last line of the file may lack a line end; the new key must not join it.
    std::string lastEnd = last.next > last.end ? std::string() : eol;
    // Inserted at the start of the line after the section's last non-blank line, ahead of blank
    // lines and the next header.
    result = contents.substr(0, last.next) + lastEnd + entry + eol + contents.substr(last.next);
  } else {
    result = contents;
    // A last line with no line end gets one, so the new header added at the end of the file does
    // not join it.
    bool needsEol = !loc.lines.empty() && loc.lines.back().next == loc.lines.back().end;
    if (needsEol) result += eol;
    result += "[" + section + "]" + eol + entry + eol;
  }
  return ReplaceFile(path, result, mode, Durability::kSynced);
}

bool WriteProfileSection(const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& entries,
                         const std::string& path, Durability durability) {
  // LF line ends throughout and nothing is read, so any old contents, sections and mode are
  // dropped.
  std::string contents = "[" + section + "]\n";
  for (const auto& entry : entries) contents += entry.first + "=" + entry.second + "\n";
  return ReplaceFile(path, contents, S_IRUSR | S_IWUSR, durability);
}

}  // namespace platform
