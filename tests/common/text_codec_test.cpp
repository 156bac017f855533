/*
 * Tests the codec that turns bytes into letters and back, and its file forms. ScrambleText writes
 * each byte as two letters, the first from 'A' to 'J' and the second from 'A' to 'Z', after adding
 * a key byte. The key restarts at every call and repeats every four bytes. UnscrambleText turns
 * each letter pair back into a byte by arithmetic and drops a lone last letter. ScrambleFile and
 * UnscrambleFile change only the first 1000 bytes under a 16-bit seed and replace the destination.
 * On failure they raise FileError and leave no destination behind.
 */
#include "common/text_codec.h"

#include <dirent.h>
#include <signal.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

using common::FileError;
using common::ScrambleFile;
using common::ScrambleText;
using common::UnpackSeed;
using common::UnscrambleFile;
using common::UnscrambleText;
using testing_support::FileExists;
using testing_support::ReadWholeFile;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

// The names in folder, sorted.
std::vector<std::string> EntriesOf(const std::string& folder) {
  // A folder that cannot be opened yields an empty list; sorting makes the result independent of
  // readdir's unspecified order.
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Builds strings holding bytes such as 0x00 and 0xFF, which are awkward to write as literals.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// 10 lengths times 256 starting bytes gives 2560 round trips; first + i wraps, so first 255 with
// length 2 covers 0xFF then 0x00.
TEST(TextCodec, RoundTripsEveryByteAtEveryKeyPositionAndLength) {
  for (std::size_t length = 0; length <= 9; ++length) {
    for (int first = 0; first < 256; ++first) {
      std::string plain;
      for (std::size_t i = 0; i < length; ++i) plain.push_back(static_cast<char>(first + i));
      const std::string text = ScrambleText(plain);
      SCOPED_TRACE("length " + std::to_string(length) + ", first byte " + std::to_string(first));
      // Two letters per byte, so an empty input gives an empty text.
      ASSERT_EQ(text.size(), 2 * length);
      for (std::size_t i = 0; i < text.size(); ++i) {
        ASSERT_GE(text[i], 'A');
        // The first letter is the value divided by 26, and 255 = 9 * 26 + 21 gives at most 'J'.
        ASSERT_LE(text[i], i % 2 == 0 ? 'J' : 'Z');
      }
      ASSERT_EQ(UnscrambleText(text), plain);
    }
  }
}

TEST(TextCodec, KnownAnswers) {
  // "A" at key byte 0: 65 + 3 = 68 = 2 * 26 + 16 -> 'C', 'Q'.
  // "B" at key byte 1: 66 + 45 = 111 = 4 * 26 + 7 -> 'E', 'H'. The fifth byte reuses key byte 0.
  // 0xFF + 3 wraps to 2 -> "AC"; 252 + 3 = 255 = 9 * 26 + 21 -> "JV", the largest pair.
  struct Case {
    std::string plain;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"A", "CQ"},
      {"ABCDE", "CQEHGYGTCU"},
      {Bytes({0xFF}), "AC"},
      {Bytes({252}), "JV"},
      {Bytes({0x00, 0xFE}), "ADBR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ScrambleText(c.plain), c.text);
    EXPECT_EQ(UnscrambleText(c.text), c.plain);
  }
}

// Any text decodes, even one that ScrambleText could never produce: letters outside 'A' to 'Z'
// simply take part in the same arithmetic.
TEST(TextCodec, UnscramblesAnyTextByThePairFormula) {
  struct Case {
    std::string text;
    std::string plain;
  };
  const std::vector<Case> cases = {
      {"C", ""},     // a lone character has no partner
      {"CQx", "A"},  // nor has an odd last one
      {"CQEHGYGTC", "ABCD"},
      {"ZZ", Bytes({163 - 3})},            // 25 * 26 + 25 = 675, low 8 bits 163
      {"ab", "^"},                         // 32 * 26 + 33 = 865 -> 97, minus 3
      {"09", ";"},                         // -17 * 26 - 8 = -450 -> 62, minus 3
      {Bytes({0xC0, 'A'}), Bytes({227})},  // 127 * 26 = 3302 -> 230, minus 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UnscrambleText(c.text), c.plain);
  }
}

TEST(TextCodec, EveryCallStartsAtKeyByteZero) {
  const std::string whole = "ABCDEFGHIJ";
  // With an empty second piece the pieces always equal the whole, so that split is left out.
  for (std::size_t split = 0; split < whole.size(); ++split) {
    SCOPED_TRACE("split at " + std::to_string(split));
    const std::string pieces =
        ScrambleText(whole.substr(0, split)) + ScrambleText(whole.substr(split));
    // At split 4 or 8 the second piece starts at key byte 0 in both forms; any other split moves
    // the key under the remaining bytes.
    if (split % 4 == 0)
      EXPECT_EQ(pieces, ScrambleText(whole));
    else
      EXPECT_NE(pieces, ScrambleText(whole));
  }
}

// 5000 bytes in which every byte value occurs, in no simple order.
std::string PackageContent(std::size_t size = 5000) {
  // 131 is odd, so each run of 256 bytes holds every value once; the i / 256 term shifts each run.
  std::string data;
  for (std::size_t i = 0; i < size; ++i)
    data.push_back(static_cast<char>((i * 131 + i / 256) & 0xFF));
  return data;
}

TEST(TextCodec, UnscrambleFileKnownKeystream) {
  // Zero input shows the keystream itself: byte 0 is the high byte of 2879 = 0x0B3F, then
  // (2879 + 0) * 52845 + 22719 = 152163474 = 54418 mod 65536 = 0xD492 gives 212.
  // The counting input shows that the state advances with the scrambled byte.
  struct Case {
    std::string name;
    std::string source;
    std::string expectedStart;
  };
  // 1200 bytes, so bytes past the first 1000 are checked as well.
  std::string zeros(1200, '\0');
  std::string counting;
  for (int i = 0; i < 1200; ++i) counting.push_back(static_cast<char>(i & 0xFF));
  const std::vector<Case> cases = {
      {"zeros", zeros, Bytes({11, 212, 86, 215})},
      {"counting", counting, Bytes({11, 213, 39, 12})},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWholeFile(dir.File("package"), c.source);
    UnscrambleFile(dir.File("package"), dir.File("encoder"), UnpackSeed);
    const std::string out = ReadWholeFile(dir.File("encoder"));
    ASSERT_EQ(out.size(), c.source.size());
    EXPECT_EQ(out.substr(0, 4), c.expectedStart);
    // Only the first 1000 bytes change; the rest is copied as it is.
    EXPECT_EQ(out.substr(1000), c.source.substr(1000));
  }
}

TEST(TextCodec, ScrambleFileThenUnscrambleFileGivesTheFileBack) {
  TempDir dir;
  const std::string plain = PackageContent();
  WriteWholeFile(dir.File("encoder"), plain);
  ScrambleFile(dir.File("encoder"), dir.File("package"), UnpackSeed);
  const std::string package = ReadWholeFile(dir.File("package"));
  ASSERT_EQ(package.size(), plain.size());
  EXPECT_NE(package.substr(0, 1000), plain.substr(0, 1000));
  EXPECT_EQ(package.substr(1000), plain.substr(1000));

  // An existing destination is overwritten, not appended to.
  WriteWholeFile(dir.File("restored"), "an older copy that must be replaced");
  int calls = 0;
  // The callback is counted to show it runs exactly once on success.
  UnscrambleFile(dir.File("package"), dir.File("restored"), UnpackSeed, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ReadWholeFile(dir.File("restored")), plain);

  // A different seed gives a different first 1000 bytes, so the seed must match the one used to
  // scramble.
  UnscrambleFile(dir.File("package"), dir.File("other"), UnpackSeed + 1);
  const std::string other = ReadWholeFile(dir.File("other"));
  ASSERT_EQ(other.size(), plain.size());
  EXPECT_NE(other.substr(0, 1000), plain.substr(0, 1000));
  EXPECT_EQ(other.substr(1000), plain.substr(1000));
}

// Exactly 1000 bytes is accepted, whereas the 999-byte source below raises an open error.
TEST(TextCodec, SourceOfExactly1000BytesRoundTrips) {
  TempDir dir;
  const std::string plain = PackageContent(1000);
  WriteWholeFile(dir.File("encoder"), plain);
  ScrambleFile(dir.File("encoder"), dir.File("package"), 7);
  UnscrambleFile(dir.File("package"), dir.File("restored"), 7);
  EXPECT_EQ(ReadWholeFile(dir.File("restored")), plain);
}

using FileTransform = void (*)(const std::string&, const std::string&, uint16_t);
// UnscrambleFile is called elsewhere with a fourth argument, so it is wrapped in a lambda to match
// FileTransform; ScrambleFile converts directly.
const std::vector<std::pair<std::string, FileTransform>> kBothDirections = {
    {"UnscrambleFile",
     [](const std::string& s, const std::string& d, uint16_t seed) { UnscrambleFile(s, d, seed); }},
    {"ScrambleFile", ScrambleFile},
};

// Returns "(no error)" when nothing is thrown, so a missing exception shows up in the failed
// comparison; other exception types propagate.
std::string MessageOf(FileTransform transform, const std::string& source,
                      const std::string& destination) {
  try {
    transform(source, destination, UnpackSeed);
  } catch (const FileError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(TextCodec, UnusableSourceDeletesTheDestinationAndRaisesTheOpenError) {
  TempDir dir;
  WriteWholeFile(dir.File("short"), PackageContent(999));
  struct Case {
    std::string name;
    std::string source;
    std::string reasonStart;
  };
  const std::vector<Case> cases = {
      {"missing", dir.File("missing"), strerror(ENOENT)},
      {"folder", dir.path(), strerror(EISDIR)},
      {"999 bytes", dir.File("short"), ""},
  };
  // Structured bindings name each pair's label and function; every case runs in both directions.
  for (const auto& [direction, transform] : kBothDirections) {
    for (const Case& c : cases) {
      SCOPED_TRACE(direction + ", " + c.name);
      // Rewritten before each case so the test can show that a failure deletes it.
      WriteWholeFile(dir.File("encoder"), "left from an earlier run");
      const std::string message = MessageOf(transform, c.source, dir.File("encoder"));
      // rfind from position 0 is a starts-with check; the 999-byte case has an empty reason, so
      // only the prefix is compared.
      EXPECT_EQ(message.rfind("Cannot open file \"" + c.source + "\". " + c.reasonStart, 0), 0u)
          << message;
      EXPECT_FALSE(FileExists(dir.File("encoder")));
    }
  }
}

TEST(TextCodec, UncreatableDestinationRaisesTheCreateError) {
  TempDir dir;
  WriteWholeFile(dir.File("package"), PackageContent());
  // The parent folder does not exist, so creation fails with ENOENT.
  const std::string destination = dir.File("missing-folder/encoder");
  for (const auto& [direction, transform] : kBothDirections) {
    SCOPED_TRACE(direction);
    EXPECT_EQ(MessageOf(transform, dir.File("package"), destination),
              "Cannot create file \"" + destination + "\". " + strerror(ENOENT));
    EXPECT_FALSE(FileExists(destination));
  }
}

// Files this process writes may grow to `bytes`; a longer write fails with EFBIG, not a signal.
class FileSizeLimit {
 public:
  // Only the soft limit is lowered, which keeps the hard limit and lets the destructor restore the
  // old value. SIGXFSZ is ignored so that an oversized write returns EFBIG instead of ending the
  // process.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Restores the limit first, then the handler, so no write under the old limit can meet an
  // ignored signal.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  sighandler_t oldHandler_;
};

TEST(TextCodec, FailedWriteRemovesThePartialDestination) {
  TempDir dir;
  WriteWholeFile(dir.File("package"), PackageContent());
  std::string message;
  {
    // 2000 is below the 5000-byte content, so the write fails partway; the scope lifts the limit
    // before the checks.
    FileSizeLimit limit(2000);
    message = MessageOf(kBothDirections[0].second, dir.File("package"), dir.File("encoder"));
  }
  // A failed write is reported with the same "Cannot create file" wording, carrying EFBIG.
  EXPECT_EQ(message, "Cannot create file \"" + dir.File("encoder") + "\". " + strerror(EFBIG));
  EXPECT_FALSE(FileExists(dir.File("encoder")));
  // Nor is the private file it was written to left beside it.
  EXPECT_EQ(EntriesOf(dir.path()), std::vector<std::string>{"package"});
}

// Whatever another user planted at the encoder's name (a link to one of the user's files, or
// a file of their own) is replaced by our file; the link's target is untouched.
TEST(TextCodec, PlantedLinkAtTheDestinationIsReplacedNotFollowed) {
  TempDir dir;
  WriteWholeFile(dir.File("package"), PackageContent());
  WriteWholeFile(dir.File("precious.txt"), "the user's own text");
  // Places a symlink at the destination name, pointing at the user's file.
  ASSERT_EQ(symlink(dir.File("precious.txt").c_str(), dir.File("encoder").c_str()), 0);
  UnscrambleFile(dir.File("package"), dir.File("encoder"), UnpackSeed);
  EXPECT_EQ(ReadWholeFile(dir.File("precious.txt")), "the user's own text");
  struct stat st {};
  ASSERT_EQ(lstat(dir.File("encoder").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  // The replacement is a regular file with mode 0644, whatever the link pointed to.
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  ScrambleFile(dir.File("encoder"), dir.File("again"), UnpackSeed);
  // Scrambling the written file gives back the package exactly, so the replacement holds the whole
  // result.
  EXPECT_EQ(ReadWholeFile(dir.File("again")), ReadWholeFile(dir.File("package")));
  // The link was replaced rather than followed, and no temporary file is left in the folder.
  EXPECT_EQ(EntriesOf(dir.path()),
            (std::vector<std::string>{"again", "encoder", "package", "precious.txt"}));
}

}  // namespace
