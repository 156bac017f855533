/*
 * Tests the INI-style profile functions. ReadProfileString and ReadProfileInt look up a key in a
 * section and fall back to a default. WriteProfileString replaces or adds one key and keeps the
 * rest of the file, while WriteProfileSection rewrites the whole file as one section. The case
 * tables pin down the parsing rules and the exact bytes each write produces. Other tests cover
 * file modes, failures that must leave no temporary file behind, and concurrent reads that must
 * always see a whole value. They also cover paths holding something other than a file within
 * kMaxProfileFileBytes, which must read as missing and refuse writes.
 */
#include "platform/profile_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/hostile_files.h"
#include "support/test_support.h"

namespace {

using platform::Durability;
using platform::ReadProfileInt;
using platform::ReadProfileString;
using platform::WriteProfileSection;
using platform::WriteProfileString;
using testing_support::ReadWholeFile;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

// Large enough for every value in the tables, so only the size cases truncate.
constexpr size_t kLarge = 256;

struct ReadCase {
  const char* name;
  std::optional<std::string> contents;  // nullopt: no file at all
  std::string section;
  std::string key;
  std::string defaultValue;
  // Counts room for a terminator: the result holds at most bufferSize-1 bytes, so 0 and 1 both
  // give an empty string.
  size_t bufferSize;
  std::string expected;
};

TEST(ProfileFile, ReadString) {
  // Worked sizes: abcdef with size 4 gives abc, and size 7 fits all six bytes; the default is cut
  // the same way. A byte order mark is skipped only at the very start, and a value loses quotes
  // only when its first and last bytes are the same quote mark.
  const std::vector<ReadCase> cases = {
      {"names ignore case", "[Job]\nSource=a.flv\n", "JOB", "source", "-", kLarge, "a.flv"},
      {"section header blanks", "  [ Job ]  \nk=v\n", "job", "k", "-", kLarge, "v"},
      {"blanks and tabs trimmed", "[S]\n\t k \t=\t v w \t\n", "S", "k", "-", kLarge, "v w"},
      {"double quotes removed", "[S]\nk=\"a b\"\n", "S", "k", "-", kLarge, "a b"},
      {"single quotes removed", "[S]\nk='a b'\n", "S", "k", "-", kLarge, "a b"},
      {"quotes removed after trimming", "[S]\nk =  \"x\"  \n", "S", "k", "-", kLarge, "x"},
      {"blanks inside quotes kept", "[S]\nk=\" x \"\n", "S", "k", "-", kLarge, " x "},
      {"only one pair of quotes removed", "[S]\nk=\"\"x\"\"\n", "S", "k", "-", kLarge, "\"x\""},
      {"unmatched quotes kept", "[S]\nk=\"abc'\n", "S", "k", "-", kLarge, "\"abc'"},
      {"opening quote only kept", "[S]\nk=\"abc\n", "S", "k", "-", kLarge, "\"abc"},
      {"lone quote kept", "[S]\nk=\"\n", "S", "k", "-", kLarge, "\""},
      {"byte order mark skipped", "\xEF\xBB\xBF[S]\nk=v\n", "S", "k", "-", kLarge, "v"},
      {"byte order mark only at start", "[S]\n\xEF\xBB\xBFk=v\n", "S", "k", "-", kLarge, "-"},
      {"CR LF line ends", "[S]\r\nk=v\r\nm=w\r\n", "S", "k", "-", kLarge, "v"},
      {"CR-only line ends", "[S]\rk=v\rm=w", "S", "m", "-", kLarge, "w"},
      {"last line without line end", "[S]\nk=v", "S", "k", "-", kLarge, "v"},
      {"mixed line ends", "[S]\r\na=1\rb=2\nc=3", "S", "b", "-", kLarge, "2"},
      {"value keeps later '='", "[S]\nk=a=b\n", "S", "k", "-", kLarge, "a=b"},
      {"8-bit bytes unchanged", "[S]\nk=\xE9t\xFF\n", "S", "k", "-", kLarge, "\xE9t\xFF"},
      {"truncated to size-1", "[S]\nk=abcdef\n", "S", "k", "-", 4, "abc"},
      {"size exactly fits", "[S]\nk=abcdef\n", "S", "k", "-", 7, "abcdef"},
      {"size 1 gives empty", "[S]\nk=abcdef\n", "S", "k", "-", 1, ""},
      {"size 0 gives empty", "[S]\nk=abcdef\n", "S", "k", "-", 0, ""},
      {"default truncated too", "[S]\n", "S", "k", "default", 4, "def"},
      {"missing file", std::nullopt, "S", "k", "dflt", kLarge, "dflt"},
      {"missing section", "[T]\nk=v\n", "S", "k", "dflt", kLarge, "dflt"},
      {"missing key", "[S]\nj=v\n", "S", "k", "dflt", kLarge, "dflt"},
      {"empty value is not missing", "[S]\nk=\n", "S", "k", "dflt", kLarge, ""},
      {"first duplicate key wins", "[S]\nk=1\nk=2\n", "S", "k", "-", kLarge, "1"},
      {"first duplicate section wins", "[S]\na=1\n[T]\n[S]\na=2\n", "S", "a", "-", kLarge, "1"},
      {"later duplicate section unseen", "[S]\na=1\n[S]\nb=2\n", "S", "b", "-", kLarge, "-"},
      {"comment is not a key", "[S]\n;k=v\n", "S", ";k", "-", kLarge, "-"},
      {"indented comment", "[S]\n  ;k=v\nk=w\n", "S", "k", "-", kLarge, "w"},
      {"line without '=' ignored", "[S]\nnoequals\nk=v\n", "S", "noequals", "-", kLarge, "-"},
      {"key before any section ignored", "k=v\n[S]\n", "S", "k", "-", kLarge, "-"},
      {"key of the next section unseen", "[S]\n[T]\nk=v\n", "S", "k", "-", kLarge, "-"},
  };
  TempDir dir;
  for (size_t i = 0; i < cases.size(); ++i) {
    const ReadCase& c = cases[i];
    SCOPED_TRACE(c.name);
    // Each case gets its own file, so a missing-file case is truly absent and not left over from
    // an earlier case.
    const std::string path = dir.File("read" + std::to_string(i) + ".ini");
    if (c.contents) WriteWholeFile(path, *c.contents);
    EXPECT_EQ(ReadProfileString(c.section, c.key, c.defaultValue, c.bufferSize, path), c.expected);
  }
}

TEST(ProfileFile, ReadInt) {
  struct IntCase {
    const char* name;
    std::optional<std::string> line;  // nullopt: the key is missing
    int expected;
  };
  // After an optional sign, digits are read up to the first non-digit, with the value trimmed and
  // unquoted as for strings. Overflow wraps modulo 2^32, so 2147483648 gives INT_MIN and
  // 4294967297 gives 1. No digits gives 0, but an empty value gives the default as a missing key
  // does.
  const std::vector<IntCase> cases = {
      {"digits then letter", "n=42A", 42},
      {"plus sign", "n=+1", 1},
      {"minus sign", "n=-7", -7},
      {"letter only", "n=B", 0},
      {"sign only", "n=-", 0},
      {"blanks around", "n=  12 ", 12},
      {"stops at inner blank", "n=1 2", 1},
      {"quoted", "n=\"5\"", 5},
      {"largest", "n=2147483647", INT_MAX},
      {"smallest", "n=-2147483648", INT_MIN},
      {"wraps past largest", "n=2147483648", INT_MIN},
      {"wraps modulo 2^32", "n=4294967297", 1},
      {"empty value", "n=", -99},
      {"missing key", std::nullopt, -99},
  };
  TempDir dir;
  for (size_t i = 0; i < cases.size(); ++i) {
    const IntCase& c = cases[i];
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("int" + std::to_string(i) + ".ini");
    // A missing key is stood in for by another key, so the section exists and only the key is
    // absent.
    WriteWholeFile(path, "[S]\n" + c.line.value_or("other=1") + "\n");
    // Section and key are spelled in the other case than in the file, so lookups must ignore case.
    EXPECT_EQ(ReadProfileInt("s", "N", -99, path), c.expected);
  }
  EXPECT_EQ(ReadProfileInt("s", "n", -99, dir.File("missing.ini")), -99);
}

struct WriteCase {
  const char* name;
  std::optional<std::string> before;  // nullopt: no file yet
  std::string section;
  std::string key;
  std::string value;
  std::string after;
};

TEST(ProfileFile, WriteString) {
  // New lines copy the file's line-end style, or use LF when there is none, and a last line
  // without an end gets one only when something is added after it. A replaced key becomes
  // key=value in the caller's spelling, dropping its old blanks and quotes. An added key goes
  // after the section's last key line, before blank lines and the next header.
  const std::vector<WriteCase> cases = {
      {"creates file and section", std::nullopt, "S", "k", "v", "[S]\nk=v\n"},
      {"adds section after last line without line end", "[A]\nx=1", "S", "k", "v",
       "[A]\nx=1\n[S]\nk=v\n"},
      {"new section takes CR LF style", "[A]\r\nx=1\r\n", "S", "k", "v",
       "[A]\r\nx=1\r\n[S]\r\nk=v\r\n"},
      {"replaces key in the middle keeping other lines",
       "; top\r\n[A]\r\nx = 1 \r\nKey = \"old\"\r\n\ty=2\r\n[B]\r\nkey=b\r\n", "a", "key", "new",
       "; top\r\n[A]\r\nx = 1 \r\nkey=new\r\n\ty=2\r\n[B]\r\nkey=b\r\n"},
      {"appends before the next section", "[A]\nx=1\n\n[B]\ny=2\n", "A", "z", "3",
       "[A]\nx=1\nz=3\n\n[B]\ny=2\n"},
      {"appends to empty section", "[A]\n[B]\n", "A", "z", "3", "[A]\nz=3\n[B]\n"},
      {"appends after last line without line end", "[A]\nx=1", "A", "z", "3", "[A]\nx=1\nz=3\n"},
      {"appends in CR-only style", "[A]\rx=1\r", "A", "z", "3", "[A]\rx=1\rz=3\r"},
      {"replaces last line without line end", "[A]\nk=1", "A", "k", "2", "[A]\nk=2"},
      {"replaces first duplicate key", "[A]\nk=1\nk=2\n", "A", "k", "9", "[A]\nk=9\nk=2\n"},
      {"uses first duplicate section", "[A]\nx=1\n[B]\n[A]\nk=2\n", "A", "k", "9",
       "[A]\nx=1\nk=9\n[B]\n[A]\nk=2\n"},
      {"keeps byte order mark", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "2", "\xEF\xBB\xBF[A]\nk=2\n"},
      {"comment is not replaced", "[A]\n;k=1\n", "A", "k", "2", "[A]\n;k=1\nk=2\n"},
      {"empty value", "[A]\nk=1\n", "A", "k", "", "[A]\nk=\n"},
      {"8-bit bytes kept", "[A]\nn=\xE9\xFF\nk=1\n", "A", "k", "\xFC", "[A]\nn=\xE9\xFF\nk=\xFC\n"},
  };
  TempDir dir;
  for (size_t i = 0; i < cases.size(); ++i) {
    const WriteCase& c = cases[i];
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("write" + std::to_string(i) + ".ini");
    if (c.before) WriteWholeFile(path, *c.before);
    ASSERT_TRUE(WriteProfileString(c.section, c.key, c.value, path));
    EXPECT_EQ(ReadWholeFile(path), c.after);
    // Each written value must also read back unchanged, which ties the writer's format to the
    // reader's rules.
    EXPECT_EQ(ReadProfileString(c.section, c.key, "-", kLarge, path), c.value);
  }
}

TEST(ProfileFile, WriteFailureLeavesNothingBehind) {
  TempDir dir;
  EXPECT_FALSE(WriteProfileString("S", "k", "v", dir.File("no/such/folder.ini")));
  // A folder where the file should be cannot be read as a profile, so it is not replaced.
  const std::string folder = dir.File("folder.ini");
  std::filesystem::create_directory(folder);
  EXPECT_FALSE(WriteProfileString("S", "k", "v", folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // Only the planted folder is left, with no temporary file beside it from the refused write.
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    entries.push_back(entry.path().filename().string());
  EXPECT_EQ(entries, std::vector<std::string>{"folder.ini"});
}

TEST(ProfileFile, WriteModes) {
  TempDir dir;
  const std::string fresh = dir.File("fresh.ini");
  ASSERT_TRUE(WriteProfileString("S", "k", "v", fresh));
  struct stat st;
  ASSERT_EQ(stat(fresh.c_str(), &st), 0);
  // A file that the write creates is readable and writable by its owner only.
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  const std::string shared = dir.File("shared.ini");
  WriteWholeFile(shared, "[S]\nk=1\n");
  ASSERT_EQ(chmod(shared.c_str(), 0644), 0);
  ASSERT_TRUE(WriteProfileString("S", "k", "2", shared));
  ASSERT_EQ(stat(shared.c_str(), &st), 0);
  // An existing file keeps its mode across a rewrite.
  EXPECT_EQ(st.st_mode & 07777, 0644u);

  // The temporary files must not outlive the writes.
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    (void)entry;
    ++count;
  }
  // fresh.ini and shared.ini only.
  EXPECT_EQ(count, 2u);
}

TEST(ProfileFile, WriteSectionMakesWhatKeyByKeyWritesWouldInOneStep) {
  using Entries = std::vector<std::pair<std::string, std::string>>;
  // The cases are several keys, an empty value beside 8-bit bytes, and no keys at all, which must
  // still give a bare section header.
  const Entries cases[] = {
      {{"M", "1"}, {"W", "2147483647"}, {"C", "ABCDEFGHIJ"}},
      {{"k", ""}, {"n", "\xE9\xFF"}},
      {},
  };
  for (Durability durability : {Durability::kSynced, Durability::kUnsynced}) {
    for (const Entries& entries : cases) {
      SCOPED_TRACE(std::to_string(entries.size()) + " entries" +
                   (durability == Durability::kSynced ? ", synced" : ", unsynced"));
      TempDir dir;
      const std::string keyByKey = dir.File("key-by-key.ini");
      for (const auto& entry : entries)
        ASSERT_TRUE(WriteProfileString("Command", entry.first, entry.second, keyByKey));
      // With no entries no key-by-key file exists, so the bare header is given directly.
      const std::string expected = entries.empty() ? "[Command]\n" : ReadWholeFile(keyByKey);

      // Whatever was there before goes, mode included.
      const std::string path = dir.File("section.ini");
      WriteWholeFile(path, "[Other]\r\nx=1\r\n[Command]\r\nC=old\r\nZ=9\r\n");
      ASSERT_EQ(chmod(path.c_str(), 0644), 0);
      // Unlike WriteProfileString, this drops the other section, the old keys and the CR LF style,
      // and leaves the file at 0600 although it was 0644.
      ASSERT_TRUE(WriteProfileSection("Command", entries, path, durability));
      EXPECT_EQ(ReadWholeFile(path), expected);
      struct stat st;
      ASSERT_EQ(stat(path.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 0600u);

      // A folder in the file's place is not replaced, and no temporary is left either way.
      const std::string folder = dir.File("folder.ini");
      std::filesystem::create_directory(folder);
      EXPECT_FALSE(WriteProfileSection("Command", entries, folder, durability));
      EXPECT_TRUE(std::filesystem::is_directory(folder));
      EXPECT_FALSE(WriteProfileSection("Command", entries, dir.File("no/such/f.ini"), durability));
      // key-by-key.ini exists only when entries were written to it.
      const std::vector<std::string> names =
          entries.empty() ? std::vector<std::string>{"folder.ini", "section.ini"}
                          : std::vector<std::string>{"folder.ini", "key-by-key.ini", "section.ini"};
      EXPECT_EQ(testing_support::FolderEntries(dir.path()), names);
    }
  }
}

TEST(ProfileFile, ReaderNeverSeesPartialWrite) {
  TempDir dir;
  const std::string path = dir.File("big.ini");
  // Two 200 KiB values that differ in every byte, so a read mixing old and new bytes, or a short
  // read, matches neither.
  const std::string a(200 * 1024, 'a');
  const std::string b(200 * 1024, 'b');
  ASSERT_TRUE(WriteProfileString("S", "k", a, path));

  constexpr int kWrites = 60;
  constexpr int kMaxReads = 5000;
  std::atomic<bool> writerDone{false};
  std::thread writer([&] {
    for (int i = 0; i < kWrites; ++i)
      EXPECT_TRUE(WriteProfileString("S", "k", i % 2 ? a : b, path));
    writerDone = true;
  });

  int reads = 0;
  int bad = 0;
  std::string firstBad;
  // Reading stops once the writer is done or after kMaxReads, whichever comes first.
  for (; reads < kMaxReads && !writerDone; ++reads) {
    // A size of a.size()+1 lets a whole value through untruncated, so any cut or default result
    // counts as bad.
    std::string value = ReadProfileString("S", "k", "<default>", a.size() + 1, path);
    if (value != a && value != b) {
      // Only the first bad read is kept, cut to 16 bytes plus its length, so that the failure
      // message stays short.
      if (bad++ == 0) firstBad = value.substr(0, 16) + "... (" + std::to_string(value.size()) + ")";
    }
  }
  writer.join();
  EXPECT_EQ(bad, 0) << "first bad read: " << firstBad << " in " << reads << " reads";
}

// What stands at options.ini's name when it is not a file of at most the bound is never waited
// on nor read without end: the reader gives the defaults, as for a missing file, and a write
// refuses rather than put a file in its place. A longer file is not read in part either: its
// first lines would give a value.
TEST(ProfileFile, AnythingButAFileWithinTheBoundReadsAsMissingAndIsNotReplaced) {
  using testing_support::Hostile;
  TempDir dir;
  std::vector<std::pair<std::string, std::string>> rows;  // name, what the test plants
  // One path per kind of entry from AllHostile, each planted at a name built from its description.
  for (const Hostile what : testing_support::AllHostile()) {
    const std::string path = dir.File(testing_support::AsTestName(testing_support::NameOf(what)));
    ASSERT_TRUE(testing_support::Plant(what, path));
    rows.emplace_back(path, testing_support::NameOf(what));
  }
  // Valid General values come first, then a comment line of kMaxProfileFileBytes semicolons that
  // pushes the file past the bound; reading only its start would give /x and 3 instead of the
  // defaults.
  const std::string longer = "[General]\nDirectory=/x\nCount=3\n;" +
                             std::string(platform::kMaxProfileFileBytes, ';') + "\n";
  WriteWholeFile(dir.File("longer.ini"), longer);
  rows.emplace_back(dir.File("longer.ini"), "longer than the bound");
  for (const auto& [path, name] : rows) {
    SCOPED_TRACE(name);
    // The kind of entry is recorded first so that the test can show no write replaced it.
    const mode_t kind = testing_support::KindAt(path);
    // The three calls run under ReturnedInTime so that an entry a call would wait on fails the
    // test rather than hanging it.
    const auto result = testing_support::ReturnedInTime([path = path] {
      return ReadProfileString("General", "Directory", "default", kLarge, path) + "|" +
             std::to_string(ReadProfileInt("General", "Count", 7, path)) + "|" +
             (WriteProfileString("General", "Directory", "/y", path) ? "written" : "refused");
    });
    // Both reads give their defaults and the write is refused.
    EXPECT_EQ(result, std::string("default|7|refused"));
    EXPECT_EQ(testing_support::KindAt(path), kind);
  }
  EXPECT_TRUE(ReadWholeFile(dir.File("longer.ini")) == longer) << "the longer file was changed";
}

}  // namespace
