// The record of unfinished outputs an earlier version left: read only, and a match only ever
// means "may be unfinished".
#include "main/unfinished_outputs.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support.h"

namespace {

using quorbit::UnfinishedOutputs;
using testing_support::ReadWholeFile;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

// The record's line for the file at path, as the earlier version wrote it (no birth time).
std::string LineFor(const std::string& path, const std::string& recorded) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + " 0 0 " + recorded + "\n";
}

TEST(UnfinishedOutputs, AnOutputTheRecordNamesMayBeUnfinishedByAnyNameOfItsFolder) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("videos"));
  std::filesystem::create_directory_symlink(dir.File("videos"), dir.File("link"));
  const std::string half = dir.File("videos/half.mpg"), other = dir.File("videos/other.mpg");
  WriteWholeFile(half, "half written");
  WriteWholeFile(other, "the user's own");
  const std::string record = dir.File("unfinished.list");
  const std::string contents = "garbage\n1 2\n" + LineFor(half, half);
  WriteWholeFile(record, contents);

  UnfinishedOutputs outputs;
  outputs.Load(record);
  for (const std::string& name :
       {half, dir.File("link/half.mpg"), dir.File("link/../videos/half.mpg"),
        "/" + dir.File("videos//half.mpg")})
    EXPECT_TRUE(outputs.MayBeUnfinished(name)) << name;
  EXPECT_FALSE(outputs.MayBeUnfinished(other));
  EXPECT_FALSE(outputs.MayBeUnfinished(dir.File("videos/missing.mpg")));
  // Read, never written: it stays byte for byte, and so does the output.
  EXPECT_EQ(ReadWholeFile(record), contents);
  EXPECT_EQ(ReadWholeFile(half), "half written");
}

TEST(UnfinishedOutputs, ARecordWhoseFilesAreAllGoneIsRemovedAndOneOnAnAbsentDiskKept) {
  TempDir dir;
  const std::string gone = dir.File("gone.avi"), record = dir.File("unfinished.list");
  WriteWholeFile(gone, "");
  WriteWholeFile(record, LineFor(gone, gone));
  std::filesystem::remove(gone);
  UnfinishedOutputs outputs;
  outputs.Load(record);
  EXPECT_FALSE(testing_support::FileExists(record));

  // Its folder not there (a disk not mounted now): the entry waits for it.
  const std::string away = "1 2 0 0 " + dir.File("away/clip.avi") + "\n";
  WriteWholeFile(record, away);
  outputs.Load(record);
  EXPECT_EQ(ReadWholeFile(record), away);
}

// What stands at the record's name and is not a small regular file is not read, and left.
TEST(UnfinishedOutputs, ARecordThatIsNoFileIsLeftAlone) {
  TempDir dir;
  const std::string record = dir.File("unfinished.list");
  ASSERT_EQ(mkfifo(record.c_str(), 0600), 0);
  UnfinishedOutputs outputs;
  outputs.Load(record);  // returns: a named pipe is not waited on
  struct stat st {};
  ASSERT_EQ(lstat(record.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_FALSE(outputs.MayBeUnfinished(record));
}

}  // namespace
