// The reasons a user reads for the encoder failures met most: each row makes its own source and
// output place, composes the command line as the main window does, and runs it through norcel
// with the real encoder.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "common/reason_file.h"
#include "encoder_support.h"
#include "main/command_line.h"
#include "main/output_profile.h"
#include "runner_support.h"

namespace {

using namespace runner_testing;
using common::JOB_ENDED;
using quorbit::OutputFamily;
using testing_support::PrivateSystemFolder;
using testing_support::TempDir;

enum class Source {
  kSoundAndPicture,  // 2 s, 160x120, with a tone
  kLongerClip,       // 8 s, 320x240, with a tone: more than the encoder buffers
  kPictureOnly,
  kSoundOnly,
  kText,  // a text file named .flv
  kGone,  // removed after the command was composed
};

enum class Output {
  kFolder,          // a folder of our own
  kFullDisk,        // the output's name is a link to /dev/full
  kWriteProtected,  // a folder of mode 0555
  kMissingFolder,
};

struct ReasonRow {
  std::string name;
  Source source;
  OutputFamily family;
  Output output;
  bool probe;
  int32_t ended;  // the value of JOB_ENDED
  // The reason left, "{source}" and "{output}" standing for the paths; empty: none.
  std::string reason;
};

std::ostream& operator<<(std::ostream& out, const ReasonRow& row) {
  return out << row.name;
}

constexpr int32_t kFailed = common::JOB_ENCODER_FAILED;

const ReasonRow kRows[] = {
    {"picture only to MP3", Source::kPictureOnly, OutputFamily::kMp3, Output::kFolder, false,
     kFailed,
     "the source has no sound, so there is nothing to put in an MP3 (encoder: Output file #0 "
     "does not contain any stream)"},
    // A video family takes a sound-only source and writes sound alone: no failure to explain.
    {"sound only to AVI", Source::kSoundOnly, OutputFamily::kAvi, Output::kFolder, false, 0, ""},
    {"sound only to MPEG", Source::kSoundOnly, OutputFamily::kMpeg, Output::kFolder, false, 0, ""},
    {"sound only to WMV", Source::kSoundOnly, OutputFamily::kWmv, Output::kFolder, false, 0, ""},
    {"text named flv to MP3", Source::kText, OutputFamily::kMp3, Output::kFolder, false, kFailed,
     "the source is not a video the encoder can read, or it is damaged (encoder: {source}: "
     "Invalid data found when processing input)"},
    {"text named flv probed", Source::kText, OutputFamily::kMp3, Output::kFolder, true, 0,
     "the source is not a video the encoder can read, or it is damaged (encoder: {source}: "
     "Invalid data found when processing input)"},
    // The encoder finds out only as it closes the file, and then exits with status 0.
    {"full disk, short MP3", Source::kSoundAndPicture, OutputFamily::kMp3, Output::kFullDisk, false,
     kFailed, "the disk is full (encoder: Error closing file {output}: No space left on device)"},
    {"full disk, longer AVI", Source::kLongerClip, OutputFamily::kAvi, Output::kFullDisk, false,
     kFailed, "the disk is full (encoder: Error closing file {output}: No space left on device)"},
    {"write-protected folder", Source::kSoundAndPicture, OutputFamily::kWmv,
     Output::kWriteProtected, false, kFailed,
     "the output folder cannot be written (encoder: {output}: Permission denied)"},
    {"missing folder", Source::kSoundAndPicture, OutputFamily::kMpeg, Output::kMissingFolder, false,
     kFailed, "the output folder does not exist (encoder: {output}: No such file or directory)"},
    {"source gone", Source::kGone, OutputFamily::kAvi, Output::kFolder, false, kFailed,
     "the source file is no longer there (encoder: {source}: No such file or directory)"},
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

class FailureReasonTable : public ::testing::TestWithParam<ReasonRow> {
 protected:
  PrivateSystemFolder system;
  TempDir dir;
};

TEST_P(FailureReasonTable, RunLeavesTheReasonAUserCanReadOrNone) {
  const ReasonRow& row = GetParam();
  std::string encoder = "\"" + kFfmpeg + "\"";
  if (row.output == Output::kWriteProtected && geteuid() == 0) {
    // Root writes into any folder: the encoder is started without the capabilities that let
    // it, so that the folder's mode holds for it as for a user.
    if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "needs setpriv to run as root";
    encoder = "/usr/bin/setpriv --bounding-set=-dac_override,-dac_read_search " + encoder;
  }

  const std::string source = dir.File("my clip.flv");
  switch (row.source) {
    case Source::kSoundAndPicture:
    case Source::kGone:
      ASSERT_TRUE(MakeFlv(source, 2));
      break;
    case Source::kLongerClip:
      ASSERT_TRUE(MakeFlv(source, 8, true, "320x240"));
      break;
    case Source::kPictureOnly:
      ASSERT_TRUE(MakeFlv(source, 2, false));
      break;
    case Source::kSoundOnly:
      ASSERT_TRUE(MakeSoundOnlyFlv(source, 2));
      break;
    case Source::kText:
      testing_support::WriteWholeFile(source, "these are notes, not a video\n");
      break;
  }

  std::string folder = dir.File("out") + "/";
  if (row.output == Output::kMissingFolder) folder = dir.File("no such folder") + "/";
  if (row.output != Output::kMissingFolder) std::filesystem::create_directory(folder);
  const std::string output = quorbit::OutputPathFor(row.family, folder, source);
  if (row.output == Output::kFullDisk) {
    ASSERT_EQ(symlink("/dev/full", output.c_str()), 0);
  }
  if (row.output == Output::kWriteProtected) {
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  }

  // The window composes the encoder's path quoted; here it may have setpriv in front.
  const std::string quoted = "\"" + kFfmpeg + "\"";
  const std::string thumb = dir.File("thumb.jpg");
  std::string command =
      row.probe ? quorbit::BuildProbeCommandLine(kFfmpeg, source, thumb)
                : quorbit::BuildCommandLine(row.family, quorbit::DefaultProfile(row.family),
                                            kFfmpeg, source, output);
  ASSERT_EQ(command.rfind(quoted, 0), 0u) << command;
  command = encoder + command.substr(quoted.size());
  if (row.source == Source::kGone) std::filesystem::remove(source);

  MainWindow main;
  auto child = StartJob(main.handle(), row.probe, command);
  ASSERT_TRUE(WaitForExit(&child, &main, std::chrono::seconds(120))) << command;
  ASSERT_FALSE(main.reports().empty());
  EXPECT_EQ(main.reports().back(), (Report{JOB_ENDED, row.ended})) << command;
  const std::string expected =
      Replaced(Replaced(row.reason, "{source}", source), "{output}", row.probe ? thumb : output);
  EXPECT_EQ(common::TakeFailureReason(main.handle()), expected) << command;
  chmod(folder.c_str(), 0755);
}

std::string RowName(const ::testing::TestParamInfo<ReasonRow>& info) {
  return testing_support::AsTestName(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Reasons, FailureReasonTable, ::testing::ValuesIn(kRows), RowName);

}  // namespace
