#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hostile_files.h"
#include "test_support.h"

namespace {

using testing_support::AllHostile;
using testing_support::Hostile;
using testing_support::KindAt;
using testing_support::NameOf;
using testing_support::Plant;
using testing_support::ReadWholeFile;
using testing_support::ReturnedInTime;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

constexpr size_t kLimit = 1000;

mode_t Umask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// What ReadRegularFile gave, in a child of its own: "read:<contents>" or "refused:<why>",
// and "+missing" when it said nothing is there.
std::optional<std::string> ReadInChild(const std::string& path, size_t limit = kLimit) {
  return ReturnedInTime([path, limit] {
    std::string contents = "untouched";
    std::string why;
    platform::RegularFileFacts facts;
    const bool read = platform::ReadRegularFile(path, limit, &contents, &why, &facts);
    std::string result = read ? "read:" + contents : "refused:" + why;
    if (!read && contents != "untouched") result += "+changed";
    if (facts.missing) result += "+missing";
    return result;
  });
}

TEST(ReadRegularFile, ReadsARegularFileWholeOrALinkToOne) {
  TempDir dir;
  const std::string bytes = std::string("a\0b\r\n", 5) + std::string(kLimit - 5, 'x');
  WriteWholeFile(dir.File("full"), bytes);
  WriteWholeFile(dir.File("empty"), "");
  symlink(dir.File("full").c_str(), dir.File("dotfile link").c_str());
  struct Row {
    std::string name;
    std::string expected;
  };
  for (const Row& row : std::vector<Row>{
           {"full", "read:" + bytes}, {"empty", "read:"}, {"dotfile link", "read:" + bytes}}) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ReadInChild(dir.File(row.name)), row.expected);
  }
  std::string contents;
  platform::RegularFileFacts facts;
  chmod(dir.File("full").c_str(), 0640);
  ASSERT_TRUE(
      platform::ReadRegularFile(dir.File("dotfile link"), kLimit, &contents, nullptr, &facts));
  EXPECT_EQ(facts.mode, 0640u);
}

// Whatever is not a regular file is refused at once, saying what it is, and contents are left
// as they were; only a name with nothing behind it reads as missing.
TEST(ReadRegularFile, RefusesWhatIsNotARegularFileOfAtMostTheLimitWithoutWaiting) {
  TempDir dir;
  struct Row {
    std::string name;
    std::string expected;
  };
  std::vector<Row> rows = {
      {"named pipe", "refused:it is a named pipe, not a file"},
      {"link to a named pipe", "refused:it is a named pipe, not a file"},
      {"link to /dev/zero", "refused:it is a device, not a file"},
      {"socket", "refused:it is a socket, not a file"},
      {"folder", "refused:it is a folder, not a file"},
      {"one byte too many", "refused:it is larger than 1000 bytes"},
      {"missing", "refused:it does not exist+missing"},
      {"dangling link", "refused:it does not exist+missing"},
      {"under a file", "refused:a folder on its way is not a folder"},
  };
  for (const Hostile what : AllHostile())
    ASSERT_TRUE(Plant(what, dir.File(testing_support::AsTestName(NameOf(what)))));
  WriteWholeFile(dir.File("one_byte_too_many"), std::string(kLimit + 1, 'x'));
  symlink(dir.File("nowhere").c_str(), dir.File("dangling_link").c_str());
  WriteWholeFile(dir.File("plain"), "");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = row.name == "under a file"
                                 ? dir.File("plain/x")
                                 : dir.File(testing_support::AsTestName(row.name));
    EXPECT_EQ(ReadInChild(path), row.expected);
  }
}

TEST(ReadRegularFile, AFileOfAnySizeUpToTheLimitIsReadWhole) {
  TempDir dir;
  // Sizes around the steps in which the reader grows its buffer.
  for (const size_t size : {size_t{1}, size_t{4095}, size_t{4097}, size_t{300000}}) {
    SCOPED_TRACE(size);
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 31 + i / 7);
    WriteWholeFile(dir.File("f"), bytes);
    std::string contents;
    EXPECT_TRUE(platform::ReadRegularFile(dir.File("f"), size, &contents, nullptr));
    EXPECT_EQ(contents, bytes);
    EXPECT_FALSE(platform::ReadRegularFile(dir.File("f"), size - 1, &contents, nullptr));
  }
}

// A file the kernel sizes as empty but that has contents (as under /proc) is read through to
// its end, still within the limit.
TEST(ReadRegularFile, AFileWhoseSizeIsNotKnownBeforehandIsStillBounded) {
  std::string contents;
  ASSERT_TRUE(platform::ReadRegularFile("/proc/self/status", 1 << 20, &contents, nullptr));
  EXPECT_NE(contents.find("Pid:"), std::string::npos);
  std::string why;
  EXPECT_FALSE(platform::ReadRegularFile("/proc/self/status", 10, &contents, &why));
  EXPECT_EQ(why, "it is larger than 10 bytes");
}

// Whatever stands at the name of a new file stays as it was, and the file is made beside it.
TEST(CreateNewFile, NeverOpensWhatStandsAtTheName) {
  TempDir dir;
  WriteWholeFile(dir.File("victim"), "the user's");
  struct Row {
    std::string name;
    std::function<void(const std::string&)> plant;
    mode_t kind;
  };
  const std::vector<Row> rows = {
      {"link to a file",
       [&](const std::string& at) { symlink(dir.File("victim").c_str(), at.c_str()); }, S_IFLNK},
      {"link to nothing",
       [&](const std::string& at) { symlink(dir.File("made").c_str(), at.c_str()); }, S_IFLNK},
      {"file", [](const std::string& at) { WriteWholeFile(at, "another writer's"); }, S_IFREG},
      {"named pipe", [](const std::string& at) { mkfifo(at.c_str(), 0600); }, S_IFIFO},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string name = dir.File(testing_support::AsTestName(row.name));
    row.plant(name);
    const std::string before = KindAt(name) == S_IFREG ? ReadWholeFile(name) : "";
    // In a child of its own: an open that followed the pipe would wait for a reader.
    const auto made = ReturnedInTime([name] {
      std::string used;
      const int fd = platform::CreateNewFile(name, 0600, &used);
      if (fd < 0) return std::string("none");
      const bool written = write(fd, "new", 3) == 3;
      close(fd);
      return written ? std::to_string(getpid()) + " " + used : std::string("not written");
    });
    ASSERT_TRUE(made.has_value()) << "the new file was not made in time";
    const std::string pid = made->substr(0, made->find(' '));
    const std::string used = made->substr(made->find(' ') + 1);
    EXPECT_EQ(used.rfind(name + "-" + pid + "-", 0), 0u) << *made;
    EXPECT_EQ(ReadWholeFile(used), "new");
    EXPECT_EQ(KindAt(name), row.kind);
    if (row.kind == S_IFREG) {
      EXPECT_EQ(ReadWholeFile(name), before);
    }
  }
  EXPECT_EQ(ReadWholeFile(dir.File("victim")), "the user's");
  EXPECT_EQ(KindAt(dir.File("made")), 0u);

  std::string used;
  const int fd = platform::CreateNewFile(dir.File("free"), 0640, &used);
  ASSERT_GE(fd, 0);
  close(fd);
  EXPECT_EQ(used, dir.File("free"));
  struct stat st {};
  ASSERT_EQ(stat(used.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u & ~Umask());
  EXPECT_EQ(platform::CreateNewFile(dir.File("no folder/x"), 0600, &used), -1);
}

// A link planted at the temporary's name or at the file's own name is never written through:
// the file it points at keeps every byte, and the replacement lands at the name.
TEST(ReplaceFile, ALinkAtTheTemporaryOrAtTheNameIsNeverWrittenThrough) {
  for (const std::string& linked : {std::string("options.ini.new"), std::string("options.ini")}) {
    SCOPED_TRACE(linked);
    TempDir dir, elsewhere;
    const std::string victim = elsewhere.File("victim");
    WriteWholeFile(victim, "precious\n");
    ASSERT_EQ(symlink(victim.c_str(), dir.File(linked).c_str()), 0);
    const std::string path = dir.File("options.ini");
    for (const auto durability : {platform::Durability::kSynced, platform::Durability::kUnsynced})
      ASSERT_TRUE(platform::ReplaceFile(path, "[General]\n", 0640, durability));
    EXPECT_EQ(ReadWholeFile(victim), "precious\n");
    EXPECT_EQ(KindAt(path), static_cast<mode_t>(S_IFREG));
    EXPECT_EQ(ReadWholeFile(path), "[General]\n");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // No temporary is left; a link planted beside the file is not ours to remove.
    std::vector<std::string> expected = {"options.ini"};
    if (linked != "options.ini") expected.push_back(linked);
    EXPECT_EQ(testing_support::FolderEntries(dir.path()), expected);
  }
}

TEST(ReplaceFile, AFailedReplacementLeavesTheFileAndNoTemporary) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("folder"));
  WriteWholeFile(dir.File("folder/inside"), "");
  // A full folder cannot be renamed over.
  EXPECT_FALSE(
      platform::ReplaceFile(dir.File("folder"), "x", 0600, platform::Durability::kUnsynced));
  EXPECT_FALSE(
      platform::ReplaceFile(dir.File("missing/file"), "x", 0600, platform::Durability::kUnsynced));
  EXPECT_EQ(testing_support::FolderEntries(dir.path()), std::vector<std::string>{"folder"});
}

}  // namespace
