#include "main/unfinished_outputs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support.h"

namespace {

using quorbit::UnfinishedOutputs;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

// What a later run, reading the same record, knows of the output at path.
bool LaterRunKnows(const std::string& record, const std::string& path) {
  UnfinishedOutputs later;
  later.SetPath(record);
  return later.IsUnfinished(path);
}

TEST(UnfinishedOutputs, AStartedOutputIsKnownInALaterRunUntilItsEnd) {
  TempDir dir;
  const std::string record = dir.File("unfinished.list");
  const std::string a = dir.File("a b.mpg"), b = dir.File("b.mpg");
  WriteWholeFile(a, "");
  WriteWholeFile(b, "");
  {
    UnfinishedOutputs run;
    run.SetPath(record);
    run.Started(a);
    run.Started(b);
    WriteWholeFile(a, "half written");  // the encoder at work, then the program killed
  }
  EXPECT_TRUE(LaterRunKnows(record, a));
  EXPECT_TRUE(LaterRunKnows(record, b));
  {
    UnfinishedOutputs run;
    run.SetPath(record);
    run.Ended(b);
  }
  EXPECT_TRUE(LaterRunKnows(record, a));
  EXPECT_FALSE(LaterRunKnows(record, b));
}

// The user's own file at the output's name, or none, is not the file a conversion left.
TEST(UnfinishedOutputs, AFileTheUserReplacedOrRemovedIsNotTheirs) {
  TempDir dir;
  const std::string record = dir.File("unfinished.list");
  const std::string replaced = dir.File("replaced.avi"), removed = dir.File("removed.avi");
  UnfinishedOutputs run;
  run.SetPath(record);
  for (const std::string& path : {replaced, removed}) {
    WriteWholeFile(path, "");
    run.Started(path);
  }
  // A new file under the same name: written beside, renamed over it.
  WriteWholeFile(replaced + ".mine", "the user's own");
  std::filesystem::rename(replaced + ".mine", replaced);
  std::filesystem::remove(removed);
  EXPECT_FALSE(run.IsUnfinished(replaced));
  EXPECT_FALSE(run.IsUnfinished(removed));
  EXPECT_FALSE(LaterRunKnows(record, replaced));
  // Made again by a later conversion, it is that conversion's to finish.
  WriteWholeFile(removed, "");
  EXPECT_FALSE(run.IsUnfinished(removed));
  run.Started(removed);
  EXPECT_TRUE(LaterRunKnows(record, removed));
}

TEST(UnfinishedOutputs, ARecordThatDoesNotReadIsTakenLineByLine) {
  TempDir dir;
  const std::string record = dir.File("unfinished.list");
  const std::string good = dir.File("good.wmv");
  WriteWholeFile(good, "");
  {
    UnfinishedOutputs run;
    run.SetPath(record);
    run.Started(good);
  }
  const std::string line = testing_support::ReadWholeFile(record);
  WriteWholeFile(record, "garbage\n12\n\n1 2 3 4\n" + line + "9 9 9 9 \n1 2 3 4 " + good + "\n");
  EXPECT_TRUE(LaterRunKnows(record, good));
  EXPECT_FALSE(LaterRunKnows(dir.File("missing.list"), good));
}

}  // namespace
