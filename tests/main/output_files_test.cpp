// Where conversions write: temporaries of ours, outputs given their names whole, stopped
// conversions kept under partial names, and never a file of the user's replaced or removed.
#include "main/output_files.h"

#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support.h"

namespace {

using testing_support::FileExists;
using testing_support::ReadWholeFile;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

TEST(OutputFiles, TemporaryNamesAreHiddenKeepTheExtensionAndAreKnownAgain) {
  // Name layout, traced: "/v/my clip.mpg" with pid 1234 and counter 1 gets a leading dot, keeps
  // the stem "my clip" with its blank, gains ".quorbit-1234-1" and keeps ".mpg" last.
  EXPECT_EQ(quorbit::TemporaryOutputPath("/v/my clip.mpg", 1234, 1),
            "/v/.my clip.quorbit-1234-1.mpg");
  // A stem at the longest a name can be is cut, never inside a character.
  const std::string longStem = std::string(199, 'a') + "\xc3\xa9" + std::string(60, 'b');
  const std::string name = quorbit::TemporaryOutputPath(longStem + ".wmv", 7, 2);
  EXPECT_LE(name.size(), 255u);
  // The expected name keeps only the 199 'a's, so the two-byte character and every 'b' after it
  // are dropped together rather than leaving half the character.
  EXPECT_EQ(name, "." + std::string(199, 'a') + ".quorbit-7-2.wmv");

  struct Name {
    const char* name;
    // A nonzero pid also says the name is accepted and which pid it must yield.
    pid_t pid;  // 0: not one of ours
  };
  // Accepted names may hold further dots in the stem or have no extension. Rejected names lack the
  // leading dot or the tag, have a non-digit, empty or eleven-digit pid, an empty stem, or an
  // upper-case extension.
  for (const Name& n : {Name{".clip.quorbit-1234-1.mpg", 1234}, Name{".a.b.quorbit-9-12.mp3", 9},
                        Name{".x.quorbit-5-1", 5}, Name{"clip.quorbit-1234-1.mpg", 0},
                        Name{".clip.mpg", 0}, Name{".clip.quorbit-12a-1.mpg", 0},
                        Name{".clip.quorbit-1-1.MPG", 0}, Name{".clip.quorbit--1.mpg", 0},
                        Name{".clip.quorbit-99999999999-1.mpg", 0}, Name{".quorbit-1-1.avi", 0}}) {
    pid_t pid = 0;
    EXPECT_EQ(quorbit::IsTemporaryOutputName(n.name, &pid), n.pid != 0) << n.name;
    if (n.pid != 0) {
      // The pid is only compared for accepted names; for rejected ones its value is not checked.
      EXPECT_EQ(pid, n.pid) << n.name;
    }
  }
}

TEST(OutputFiles, AFinishedOutputTakesItsNameOnlyWhereItMay) {
  TempDir dir;
  const std::string output = dir.File("clip.avi");
  std::string temporary, why;
  ASSERT_TRUE(quorbit::MakeTemporaryOutput(output, &temporary, &why)) << why;
  // The temporary sits in the output's own directory, so the final rename stays on one filesystem.
  EXPECT_EQ(std::filesystem::path(temporary).parent_path(), std::filesystem::path(dir.path()));
  // Made while it converted: the user's, and left.
  WriteWholeFile(output, "the user's own");
  WriteWholeFile(temporary, "converted");
  // False forbids overwriting: the existing file makes the call fail with a reason.
  EXPECT_FALSE(quorbit::PutOutputInPlace(temporary, output, false, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(ReadWholeFile(output), "the user's own");
  // Overwrite: replaced in one step.
  ASSERT_TRUE(quorbit::PutOutputInPlace(temporary, output, true, &why)) << why;
  EXPECT_EQ(ReadWholeFile(output), "converted");
  // Success moves the temporary rather than copying it.
  EXPECT_FALSE(FileExists(temporary));
}

TEST(OutputFiles, AStoppedConversionIsKeptUnderAPartialNameNeverOverAnotherFile) {
  TempDir dir;
  const std::string output = dir.File("clip.mpg");
  // The plain partial name is taken, so numbering starts at 2, and the second run skips -2 because
  // the first run now holds it.
  WriteWholeFile(dir.File("clip.partial.mpg"), "the user's own");
  std::string kept;
  for (const char* expected : {"clip.partial-2.mpg", "clip.partial-3.mpg"}) {
    std::string temporary, why;
    ASSERT_TRUE(quorbit::MakeTemporaryOutput(output, &temporary, &why)) << why;
    WriteWholeFile(temporary, expected);
    ASSERT_TRUE(quorbit::KeepPartialOutput(temporary, output, &kept));
    EXPECT_EQ(kept, dir.File(expected));
    EXPECT_EQ(ReadWholeFile(kept), expected);
    EXPECT_FALSE(FileExists(temporary));
  }
  EXPECT_EQ(ReadWholeFile(dir.File("clip.partial.mpg")), "the user's own");
  // Keeping a partial never creates the finished output's name.
  EXPECT_FALSE(FileExists(output));
}

TEST(OutputFiles, OnlyTemporariesOfOursWhoseProgramEndedAreRemoved) {
  TempDir dir;
  // A pid no process has any more: a child that has been reaped.
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  // Reaping the child means its pid names no running process.
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  const std::string endedName = ".clip.quorbit-" + std::to_string(ended) + "-1.mpg";
  const std::string stale = dir.File(endedName);
  const std::string fresh = dir.File(".other.quorbit-" + std::to_string(ended) + "-2.mpg");
  // The parent of this test still runs, so its pid marks a live owner; "mine" lacks the leading
  // dot; "link" is a symlink named like ours.
  const std::string live = dir.File(".live.quorbit-" + std::to_string(getppid()) + "-1.mpg");
  const std::string mine = dir.File("clip.quorbit-" + std::to_string(ended) + "-1.mpg");
  const std::string link = dir.File(".link.quorbit-" + std::to_string(ended) + "-1.mpg");
  for (const std::string& path : {stale, fresh, live, mine}) WriteWholeFile(path, "x");
  std::filesystem::create_symlink(mine, link);
  // Untouched for longer than a program still writing would leave it.
  const timeval old[2] = {{1000000000, 0}, {1000000000, 0}};
  // "fresh" is left at its current time, so it counts as still being written even though its pid
  // has ended.
  for (const std::string& path : {stale, live, mine}) ASSERT_EQ(utimes(path.c_str(), old), 0);
  // lutimes dates the link itself, not the file it points to.
  ASSERT_EQ(lutimes(link.c_str(), old), 0);

  quorbit::RemoveStaleTemporaries(dir.path());
  EXPECT_FALSE(FileExists(stale));
  for (const std::string& path : {fresh, live, mine}) EXPECT_EQ(ReadWholeFile(path), "x") << path;
  // Only the old, dotted, regular file of an ended pid goes; the link is not removed.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
}

}  // namespace
