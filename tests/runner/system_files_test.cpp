// The runner meets a job file that is not a file it can take (a named pipe nobody writes to, a
// link to a device, a file longer than any job): it takes no job and ends at once, so that the
// main window learns of the runner's end instead of waiting on it.
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/job_file.h"
#include "common/text_codec.h"
#include "hostile_files.h"
#include "platform/folders.h"
#include "runner_support.h"

namespace {

using namespace runner_testing;
using testing_support::FileExists;
using testing_support::Hostile;
using testing_support::PrivateSystemFolder;
using testing_support::TempDir;

TEST(RunnerJobFile, AJobFileThatIsNotAFileWithinTheBoundEndsTheRunnerWithoutAJob) {
  TempDir dir;
  const std::string marker = dir.File("ran");
  std::vector<std::pair<std::string, std::function<bool(const std::string&, const std::string&)>>>
      rows;
  for (const Hostile what : {Hostile::kNamedPipe, Hostile::kLinkToDevZero, Hostile::kFolder})
    rows.emplace_back(testing_support::NameOf(what),
                      [what](const std::string& path, const std::string&) {
                        return testing_support::Plant(what, path);
                      });
  // A whole job at its start: a reader that took the first part would run it.
  rows.emplace_back("longer than any job", [](const std::string& path, const std::string& job) {
    testing_support::WriteWholeFile(path, job + ";" + std::string(1 << 20, ';') + "\n");
    return true;
  });
  for (const auto& [name, plant] : rows) {
    SCOPED_TRACE(name);
    PrivateSystemFolder system;
    MainWindow main;
    const std::string job = "[Command]\nM=0\nW=" + std::to_string(main.handle()) +
                            "\nC=" + common::ScrambleText(Fake("\"pidfile:" + marker + "\"")) +
                            "\n";
    ASSERT_TRUE(plant(common::JobFilePath(platform::SystemFolder()), job));
    auto norcel = StartNorcel();
    const bool ended = WaitForExit(&norcel, &main, std::chrono::seconds(10));
    EXPECT_TRUE(ended) << "the runner is still waiting on the job file";
    if (!ended) norcel.KillAndRelease();
    EXPECT_TRUE(main.reports().empty());
    EXPECT_FALSE(FileExists(marker));
  }
}

}  // namespace
