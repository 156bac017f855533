#include "main/output_profile.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "main/command_line.h"
#include "platform/process.h"
#include "test_support.h"

namespace quorbit {
namespace {

using Entries = std::vector<std::string>;

constexpr OutputFamily kAvi = OutputFamily::kAvi;
constexpr OutputFamily kMpeg = OutputFamily::kMpeg;
constexpr OutputFamily kWmv = OutputFamily::kWmv;
constexpr OutputFamily kMp3 = OutputFamily::kMp3;

const char* ListName(OptionList list) {
  switch (list) {
    case OptionList::kCompressor:
      return "compressor";
    case OptionList::kVideoBitrate:
      return "video bit rate";
    case OptionList::kFrameRate:
      return "frame rate";
    case OptionList::kFrameSize:
      return "frame size";
    case OptionList::kAudioBitrate:
      return "audio bit rate";
    case OptionList::kSampleRate:
      return "frequency";
    case OptionList::kChannels:
      return "channels";
  }
  return "?";
}

const char* FamilyName(OutputFamily family) {
  switch (family) {
    case OutputFamily::kAvi:
      return "AVI";
    case OutputFamily::kMpeg:
      return "MPEG";
    case OutputFamily::kWmv:
      return "WMV";
    case OutputFamily::kMp3:
      return "MP3";
  }
  return "?";
}

bool Offered(OutputFamily family, OptionList list) {
  return OptionEntries(family, list) != Entries{kNotAvailable};
}

// The family's default profile with one entry chosen the way the settings dialog stores it: a
// size entry also fills the width and height ("Custom..." with 200x150), and an MPEG target
// preset brings its own video values.
OutputProfile WithEntry(OutputFamily family, OptionList list, const std::string& entry) {
  OutputProfile p = DefaultProfile(family);
  const std::string value = StoredValue(list, entry);
  switch (list) {
    case OptionList::kCompressor:
      p.videoCodec = value;
      if (const MpegTargetPreset* preset = FindMpegTargetPreset(value); preset && family == kMpeg) {
        p.videoBitrate = FirstWord(preset->videoBitrateEntry);
        p.frameRate = FirstWord(preset->frameRateEntry);
        p.frameSize = StoredValue(OptionList::kFrameSize, preset->frameSizeEntry);
        p.frameWidth = preset->frameWidth;
        p.frameHeight = preset->frameHeight;
      }
      break;
    case OptionList::kVideoBitrate:
      p.videoBitrate = value;
      break;
    case OptionList::kFrameRate:
      p.frameRate = value;
      break;
    case OptionList::kFrameSize:
      p.frameSize = value;
      if (value == kCustomSize) {
        p.frameWidth = "200";
        p.frameHeight = "150";
      } else if (value != kOriginal) {
        p.frameWidth = value.substr(0, value.find('x'));
        p.frameHeight = value.substr(value.find('x') + 1);
      }
      break;
    case OptionList::kAudioBitrate:
      p.audioBitrate = value;
      break;
    case OptionList::kSampleRate:
      p.sampleRate = value;
      break;
    case OptionList::kChannels:
      p.channels = value;
      break;
  }
  return p;
}

// Runs command (the encoder reads no input); its exit status, its error output in *errors.
int RunCommand(const std::string& command, std::string* errors) {
  testing_support::TempDir dir;
  const std::string errorFile = dir.File("errors");
  const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  const int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  platform::ChildProcess child;
  const bool started = null >= 0 && err >= 0 &&
                       platform::LaunchCommandLine(command, null, null, err, {}, &child, nullptr);
  if (null >= 0) close(null);
  if (err >= 0) close(err);
  if (!started) return -1;
  int status = 0;
  child.ReapAndRelease(&status);
  *errors = testing_support::ReadWholeFile(errorFile);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The codec of the file's first stream of the kind ("Video" or "Audio"), as the encoder
// describes the file; empty when it has none.
std::string CodecOf(const std::string& path, const std::string& kind) {
  std::string errors;
  RunCommand("\"" + std::string(QUORBIT_FFMPEG) + "\" -nostdin -hide_banner -i \"" + path + "\"",
             &errors);
  const std::string mark = ": " + kind + ": ";
  const size_t at = errors.find(mark);
  if (at == std::string::npos) return "";
  const size_t start = at + mark.size();
  return errors.substr(start, errors.find_first_of(" ,\n", start) - start);
}

// The option an entry's caption promises in the command; empty for a compressor and for the
// entries that keep the source's value.
std::string PromisedOption(OptionList list, const std::string& entry) {
  const std::string value = StoredValue(list, entry);
  switch (list) {
    case OptionList::kVideoBitrate:
      return " -b " + value + "k ";
    case OptionList::kAudioBitrate:
      return " -ab " + value + "k ";
    case OptionList::kSampleRate:
      return " -ar " + value + " ";
    case OptionList::kFrameRate:
      return value == kOriginal ? "" : " -r " + value + " ";
    case OptionList::kFrameSize:
      if (value == kOriginal) return "";
      return value == kCustomSize ? " -s 200x150 " : " -s " + value + " ";
    case OptionList::kChannels:
      return value == kMono ? " -ac 1 " : " -ac 2 ";
    case OptionList::kCompressor:
      break;
  }
  return "";
}

std::string LastLine(const std::string& text) {
  std::string trimmed = text.substr(0, text.find_last_not_of("\r\n") + 1);
  return trimmed.substr(trimmed.find_last_of("\r\n") + 1);
}

// One list of one family: the lists the encoder runs through are spread over the cases, so
// that the runs go on in parallel.
struct OfferedList {
  OutputFamily family;
  OptionList list;
};

std::vector<OfferedList> EveryOfferedList() {
  std::vector<OfferedList> lists;
  for (OutputFamily family : kOutputFamilies)
    for (OptionList list : kOptionLists)
      if (Offered(family, list)) lists.push_back({family, list});
  return lists;
}

void PrintTo(const OfferedList& offered, std::ostream* out) {
  *out << FamilyName(offered.family) << " " << ListName(offered.list);
}

class EveryEntry : public ::testing::TestWithParam<OfferedList> {};

// Every entry of the list, chosen alone in the family's default profile, composes a command
// the encoder carries out on a short clip and that writes what the entry promises; the few
// choices the encoder refuses are the ones listed here, no more.
TEST_P(EveryEntry, ComposesACommandTheEncoderCarriesOut) {
  const OutputFamily family = GetParam().family;
  const OptionList list = GetParam().list;
  testing_support::TempDir dir;
  const std::string clip = dir.File("clip.flv");
  ASSERT_TRUE(testing_support::MakeFlv(clip, 0.2));
  // MPEG audio (MP2) takes no rate under 16000 Hz, and under 32000 Hz no bit rate above
  // 160 kbps: the default 224 kbps with those rates is refused as a pair.
  const std::set<std::string> everyKnownRefusal = {
      "MPEG frequency 8000 Hz",  "MPEG frequency 11025 Hz", "MPEG frequency 12000 Hz",
      "MPEG frequency 16000 Hz", "MPEG frequency 22050 Hz", "MPEG frequency 24000 Hz",
  };
  // What the file must hold for each compressor the lists name.
  const std::map<std::string, std::string> videoCodecs = {
      {"MS MPEG-4 Video Codec V2", "msmpeg4v2"},
      {"MPEG4 (DivX/XviD compatible)", "mpeg4"},
      {"Full Uncompressed", "rawvideo"},
      {"XviD MPEG-4 Codec", "mpeg4"},
      {"H264/AVC (Advanced Video Coding)", "h264"},
      {"MPEG1", "mpeg1video"},
      {"MPEG2", "mpeg2video"},
      {"VCD - PAL", "mpeg1video"},
      {"VCD - NTSC", "mpeg1video"},
      {"SVCD - PAL", "mpeg2video"},
      {"SVCD - NTSC", "mpeg2video"},
      {"DVD - PAL Standard", "mpeg2video"},
      {"DVD - PAL Widescreen", "mpeg2video"},
      {"DVD - NTSC Standard", "mpeg2video"},
      {"DVD - NTSC Widescreen", "mpeg2video"},
      {"Windows Media Video V7", "wmv1"},
      {"Windows Media Video V8", "wmv2"},
  };
  const std::string prefix = std::string(FamilyName(family)) + " " + ListName(list) + " ";
  std::set<std::string> knownRefusals, refused;
  for (const std::string& name : everyKnownRefusal)
    if (name.rfind(prefix, 0) == 0) knownRefusals.insert(name);
  for (const std::string& entry : OptionEntries(family, list)) {
    const std::string name = prefix + entry;
    SCOPED_TRACE(name);
    const OutputProfile profile = WithEntry(family, list, entry);
    const std::string output = OutputPathFor(family, dir.path() + "/", clip);
    const std::string command =
        BuildCommandLine(family, profile, QUORBIT_FFMPEG, clip, output, {160, 120});
    // Each caption's value reaches the encoder as the option it names.
    EXPECT_NE(command.find(PromisedOption(list, entry)), std::string::npos) << command;

    std::string errors;
    if (RunCommand(command, &errors) != 0) {
      refused.insert(name);
      EXPECT_EQ(knownRefusals.count(name), 1u) << command << "\n" << LastLine(errors);
      continue;
    }
    if (family != kMp3) {
      const auto codec = videoCodecs.find(profile.videoCodec);
      ASSERT_NE(codec, videoCodecs.end());
      EXPECT_EQ(CodecOf(output, "Video"), codec->second) << command;
    } else {
      EXPECT_EQ(CodecOf(output, "Audio"), "mp3") << command;
    }
  }
  EXPECT_EQ(refused, knownRefusals);
}

INSTANTIATE_TEST_SUITE_P(OutputProfileCommands, EveryEntry, ::testing::ValuesIn(EveryOfferedList()),
                         [](const ::testing::TestParamInfo<OfferedList>& info) {
                           return testing_support::AsTestName(
                               std::string(FamilyName(info.param.family)) + " " +
                               ListName(info.param.list));
                         });

// Two entries of one list never compose the same command: each choice changes the output.
TEST(OutputProfileCommands, DistinctEntriesComposeDistinctCommands) {
  for (OutputFamily family : kOutputFamilies) {
    for (OptionList list : kOptionLists) {
      SCOPED_TRACE(std::string(FamilyName(family)) + " " + ListName(list));
      const Entries& entries = OptionEntries(family, list);
      if (!Offered(family, list)) {
        // A list the family does not offer holds the one entry that says so.
        EXPECT_EQ(entries.size(), 1u);
        continue;
      }
      std::set<std::string> commands;
      for (const std::string& entry : entries) {
        EXPECT_NE(entry, kNotAvailable);
        commands.insert(BuildCommandLine(family, WithEntry(family, list, entry), "/e", "/in/c.flv",
                                         "/out/c.x", {160, 120}));
      }
      EXPECT_EQ(commands.size(), entries.size());
    }
  }
  // Sound-only output offers no video choice; every other family offers all of them.
  for (OptionList list : {OptionList::kCompressor, OptionList::kVideoBitrate,
                          OptionList::kFrameRate, OptionList::kFrameSize}) {
    EXPECT_FALSE(Offered(kMp3, list)) << ListName(list);
    for (OutputFamily family : {kAvi, kMpeg, kWmv}) EXPECT_TRUE(Offered(family, list));
  }
}

// Each default value is an entry of its list, so the settings dialog opens with every list
// on the value the record holds; the record set holds the same defaults in its own places.
TEST(OutputProfileData, DefaultsAreEntriesOfTheirLists) {
  const OutputProfiles all = DefaultProfiles();
  for (OutputFamily family : kOutputFamilies) {
    SCOPED_TRACE(FamilyName(family));
    const OutputProfile p = DefaultProfile(family);
    EXPECT_EQ(all.For(family), p);
    const std::pair<OptionList, std::string> values[] = {
        {OptionList::kCompressor, p.videoCodec},     {OptionList::kVideoBitrate, p.videoBitrate},
        {OptionList::kFrameRate, p.frameRate},       {OptionList::kFrameSize, p.frameSize},
        {OptionList::kAudioBitrate, p.audioBitrate}, {OptionList::kSampleRate, p.sampleRate},
        {OptionList::kChannels, p.channels},
    };
    for (const auto& [list, value] : values) {
      if (!Offered(family, list)) {
        EXPECT_EQ(value, "") << ListName(list);
        continue;
      }
      EXPECT_TRUE(FindEntry(family, list, value)) << ListName(list) << " \"" << value << "\"";
    }
  }
  EXPECT_EQ(&all.For(kAvi), &all.aviProfile);
  EXPECT_EQ(&all.For(kMpeg), &all.mpegProfile);
  EXPECT_EQ(&all.For(kWmv), &all.wmvProfile);
  EXPECT_EQ(&all.For(kMp3), &all.mp3Profile);
}

// The presets are applied by picking list entries, so each value must exist in its MPEG list
// and the compressor list must name exactly the presets from its third entry on.
TEST(OutputProfileData, PresetsPointAtExistingMpegEntries) {
  const Entries& compressors = OptionEntries(kMpeg, OptionList::kCompressor);
  ASSERT_EQ(compressors.size(), MpegTargetPresets().size() + 2);
  for (std::size_t i = 0; i < MpegTargetPresets().size(); ++i) {
    const MpegTargetPreset& preset = MpegTargetPresets()[i];
    SCOPED_TRACE(preset.compressorEntry);
    EXPECT_EQ(compressors[i + 2], preset.compressorEntry);
    EXPECT_TRUE(FindEntry(kMpeg, OptionList::kVideoBitrate, FirstWord(preset.videoBitrateEntry)));
    EXPECT_TRUE(FindEntry(kMpeg, OptionList::kFrameRate, FirstWord(preset.frameRateEntry)));
    EXPECT_TRUE(FindEntry(kMpeg, OptionList::kFrameSize, preset.frameSizeEntry));
  }
  EXPECT_EQ(FindMpegTargetPreset("MPEG1"), nullptr);
  EXPECT_EQ(FindMpegTargetPreset("MPEG2"), nullptr);
  EXPECT_EQ(FindMpegTargetPreset("vcd - pal"), nullptr);
}

TEST(OutputProfileEntries, FirstWordAndStoredValue) {
  struct Row {
    OptionList list;
    std::string entry;
    std::string firstWord;
    std::string stored;
  };
  const Row rows[] = {
      {OptionList::kVideoBitrate, "1150 kbps", "1150", "1150"},
      {OptionList::kFrameRate, "29.97 fps", "29.97", "29.97"},
      {OptionList::kFrameRate, "Original", "Original", "Original"},
      {OptionList::kFrameSize, "Custom...", "Custom...", "Custom..."},
      {OptionList::kSampleRate, "44100 Hz", "44100", "44100"},
      {OptionList::kAudioBitrate, "128  kbps", "128", "128"},  // only up to the first space
      {OptionList::kAudioBitrate, " 128", "", ""},
      {OptionList::kAudioBitrate, "", "", ""},
      // Compressor and channel entries are stored whole, blanks included.
      {OptionList::kCompressor, "MPEG4 (DivX/XviD compatible)", "MPEG4",
       "MPEG4 (DivX/XviD compatible)"},
      {OptionList::kCompressor, "DVD - PAL Widescreen", "DVD", "DVD - PAL Widescreen"},
      {OptionList::kChannels, "Stereo", "Stereo", "Stereo"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("entry \"" + row.entry + "\"");
    EXPECT_EQ(FirstWord(row.entry), row.firstWord);
    EXPECT_EQ(StoredValue(row.list, row.entry), row.stored);
  }
}

TEST(OutputProfileEntries, FindEntryMatchesStoredValuesExactlyInListOrder) {
  struct Row {
    OutputFamily family;
    OptionList list;
    std::string value;
    std::optional<std::size_t> index;
  };
  const Row rows[] = {
      {kAvi, OptionList::kVideoBitrate, "1150", 15},
      {kAvi, OptionList::kVideoBitrate, "1150 kbps", std::nullopt},  // values are first words
      {kAvi, OptionList::kVideoBitrate, "650", std::nullopt},
      {kMpeg, OptionList::kFrameRate, "29.97", 3},
      {kWmv, OptionList::kFrameRate, "29.97", std::nullopt},
      {kAvi, OptionList::kFrameRate, "Original", 0},
      {kMpeg, OptionList::kFrameRate, "Original", std::nullopt},
      {kAvi, OptionList::kFrameRate, "23.976", 9},
      {kWmv, OptionList::kFrameSize, "176x144", 5},
      {kMpeg, OptionList::kFrameSize, "Custom...", 15},
      {kMpeg, OptionList::kFrameSize, "480x576", std::nullopt},
      {kMp3, OptionList::kSampleRate, "8000", 8},
      {kAvi, OptionList::kSampleRate, "", std::nullopt},
      {kMp3, OptionList::kAudioBitrate, "320", 12},
      {kMpeg, OptionList::kCompressor, "DVD - PAL Widescreen", 7},
      {kMpeg, OptionList::kCompressor, "DVD", std::nullopt},  // whole entries, not first words
      {kAvi, OptionList::kCompressor, "MPEG4", std::nullopt},
      {kAvi, OptionList::kCompressor, "H264/AVC (Advanced Video Coding)", 4},
      {kWmv, OptionList::kCompressor, "windows media video v8", std::nullopt},
      {kAvi, OptionList::kChannels, "Mono", 0},
      {kMp3, OptionList::kChannels, "Stereo", 1},
      {kAvi, OptionList::kChannels, "stereo", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(FamilyName(row.family)) + " " + ListName(row.list) + " \"" +
                 row.value + "\"");
    EXPECT_EQ(FindEntry(row.family, row.list, row.value), row.index);
  }
}

TEST(OutputProfileChoices, OnlyMp3AndMpegPresetsLockChoices) {
  struct Row {
    OutputFamily family;
    std::string videoCodec;
    bool compressorList;
    bool videoChoices;
  };
  std::vector<Row> rows = {
      {kAvi, "MS MPEG-4 Video Codec V2", true, true},
      {kAvi, "VCD - PAL", true, true},  // a preset name means nothing outside MPEG
      {kWmv, "Windows Media Video V7", true, true},
      {kMpeg, "MPEG1", true, true},
      {kMpeg, "MPEG2", true, true},
      {kMpeg, "MPEG4", true, true},
      {kMp3, "", false, false},
  };
  for (const MpegTargetPreset& preset : MpegTargetPresets()) {
    rows.push_back({kMpeg, preset.compressorEntry, true, false});
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(FamilyName(row.family)) + " \"" + row.videoCodec + "\"");
    const OfferedChoices choices = ChoicesOffered(row.family, row.videoCodec);
    EXPECT_EQ(choices.compressorList, row.compressorList);
    EXPECT_EQ(choices.videoChoices, row.videoChoices);
    EXPECT_TRUE(choices.audioLists);
  }
}

}  // namespace
}  // namespace quorbit
