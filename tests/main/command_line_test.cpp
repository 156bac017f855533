/*
 * Pins the exact encoder command lines, output paths and one-line summaries built from output
 * profiles by comparing whole strings. Each table row starts from its family's DefaultProfile,
 * lets an optional edit function change some fields, and passes the result to BuildCommandLine,
 * OutputPathFor or FormatSummary. One expected string per row covers option order, spacing and
 * quoting at once. Codec, channel and size values match only as exact strings, so rows with other
 * case or unknown names show what the code falls back to. The odd-size table adds the source frame
 * size as a sixth argument, which changes the line only for codecs that need even sides.
 */
#include "main/command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace quorbit {
namespace {

// Short aliases keep the row tables compact; each is just the enum value under a shorter name.
constexpr OutputFamily kAvi = OutputFamily::kAvi;
constexpr OutputFamily kMpeg = OutputFamily::kMpeg;
constexpr OutputFamily kWmv = OutputFamily::kWmv;
constexpr OutputFamily kMp3 = OutputFamily::kMp3;

using Edit = void (*)(OutputProfile&);

// Builds a row's profile from the family's defaults with the row's edit applied on top, or
// untouched when edit is null, so a row names only the fields it changes.
OutputProfile Edited(OutputFamily family, Edit edit) {
  OutputProfile profile = DefaultProfile(family);
  if (edit != nullptr) edit(profile);
  return profile;
}

// The default profiles with the system folder /windows/system32/, the program folder /app/,
// the source /in/clip.flv and the output folder /out/.
TEST(CommandLine, DefaultProfilesGiveTheReferenceLines) {
  const std::string encoder = "/windows/system32/norcel.dll";
  const std::string source = "/in/clip.flv";
  struct Row {
    OutputFamily family;
    std::string line;
  };
  const Row rows[] = {
      {kAvi,
       R"("/windows/system32/norcel.dll" -i "/in/clip.flv" -vcodec msmpeg4v2 -b 500k -ab 128k -ar 44100 -ac 2 -y "/out/clip.avi")"},
      {kMpeg,
       R"("/windows/system32/norcel.dll" -i "/in/clip.flv" -vcodec mpeg1video -b 1150k -r 23.976 -s 352x240 -ab 224k -ar 44100 -ac 2 -y "/out/clip.mpg")"},
      // The WMV video bit rate follows the codec option, as in AVI.
      {kWmv,
       R"("/windows/system32/norcel.dll" -i "/in/clip.flv" -vcodec wmv2 -b 500k -acodec wmav2 -ab 192k -ar 22050 -ac 2 -y "/out/clip.wmv")"},
      {kMp3,
       R"("/windows/system32/norcel.dll" -i "/in/clip.flv" -ab 320k -ar 44100 -ac 2 -y "/out/clip.mp3")"},
  };
  // The null-edit rows of the next test expect these same default options, so
  // DefaultProfiles().For and DefaultProfile must agree for every family.
  const OutputProfiles profiles = DefaultProfiles();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    // OutputPathFor swaps the source's extension for the family's and places the name in the
    // folder: /in/clip.flv with /out/ becomes /out/clip.avi for AVI and /out/clip.mpg for MPEG.
    EXPECT_EQ(BuildCommandLine(row.family, profiles.For(row.family), encoder, source,
                               OutputPathFor(row.family, "/out/", source)),
              row.line);
  }
  // The probe line uses no profile: after the input it overwrites the thumbnail with -y and uses
  // the image2 format to take a still from one second in, lasting 0.001 seconds.
  EXPECT_EQ(
      BuildProbeCommandLine(encoder, source, "/app/thumb.jpg"),
      R"("/windows/system32/norcel.dll" -i "/in/clip.flv" -y -f image2 -ss 1 -t 0.001 "/app/thumb.jpg")");
}

// Each row edits the family's default profile, composes the output path under folder and the
// command with the encoder /s/norcel.dll, and compares the whole line.
TEST(CommandLine, ProfileValuesAndPathsGiveExactlyTheirOptions) {
  // Every folder here ends in a slash, and each expected output path is that folder followed
  // directly by the new file name.
  struct Row {
    const char* name;
    OutputFamily family;
    Edit edit;
    std::string folder;
    std::string source;
    std::string line;
  };
  const Row rows[] = {
      {"AVI Original rate and size add neither -r nor -s, whatever width and height hold", kAvi,
       [](OutputProfile& p) {
         // Width and height are set while the frame size stays at the AVI default, which adds no
         // -s, so only frameSize decides whether the size fields are read.
         p.frameWidth = "640";
         p.frameHeight = "480";
       },
       "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -vcodec msmpeg4v2 -b 500k -ab 128k -ar 44100 -ac 2 -y "/out/clip.avi")"},
      {"AVI rate and listed size", kAvi,
       [](OutputProfile& p) {
         // A listed size such as 320x240 goes into -s as written, after -r, and this codec name
         // maps to the mpeg4 encoder.
         p.videoCodec = "MPEG4 (DivX/XviD compatible)";
         p.frameRate = "25";
         p.frameSize = "320x240";
         p.frameWidth = "320";
         p.frameHeight = "240";
       },
       "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -vcodec mpeg4 -b 500k -r 25 -s 320x240 -ab 128k -ar 44100 -ac 2 -y "/out/clip.avi")"},
      {"AVI custom size comes from width and height", kAvi,
       [](OutputProfile& p) {
         // Custom... builds -s from width and height, so 400 and 300 give 400x300; the
         // uncompressed codec also adds -pix_fmt bgr24 right after its -vcodec.
         p.videoCodec = "Full Uncompressed";
         p.frameRate = "23.976";
         p.frameSize = "Custom...";
         p.frameWidth = "400";
         p.frameHeight = "300";
       },
       "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -vcodec rawvideo -pix_fmt bgr24 -b 500k -r 23.976 -s 400x300 -ab 128k -ar 44100 -ac 2 -y "/out/clip.avi")"},
      {"AVI Xvid uses the encoder name Debian's ffmpeg knows", kAvi,
       [](OutputProfile& p) { p.videoCodec = "XviD MPEG-4 Codec"; }, "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -vcodec libxvid -b 500k -ab 128k -ar 44100 -ac 2 -y "/out/clip.avi")"},
      {"AVI H264", kAvi,
       [](OutputProfile& p) { p.videoCodec = "H264/AVC (Advanced Video Coding)"; }, "/out/",
       "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -vcodec h264 -b 500k -ab 128k -ar 44100 -ac 2 -y "/out/clip.avi")"},
      {"AVI unknown codec drops only -vcodec", kAvi,
       [](OutputProfile& p) { p.videoCodec = "ms mpeg-4 video codec v2"; }, "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -b 500k -ab 128k -ar 44100 -ac 2 -y "/out/clip.avi")"},
      {"AVI Mono", kAvi, [](OutputProfile& p) { p.channels = "Mono"; }, "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -vcodec msmpeg4v2 -b 500k -ab 128k -ar 44100 -ac 1 -y "/out/clip.avi")"},
      {"AVI other channels value", kAvi, [](OutputProfile& p) { p.channels = "mono"; }, "/out/",
       "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -vcodec msmpeg4v2 -b 500k -ab 128k -ar 44100 -ac 2 -y "/out/clip.avi")"},
      {"AVI empty videoBitrate", kAvi, [](OutputProfile& p) { p.videoBitrate = ""; }, "/out/",
       "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -vcodec msmpeg4v2 -b k -ab 128k -ar 44100 -ac 2 -y "/out/clip.avi")"},

      {"MPEG2 with Original size", kMpeg,
       [](OutputProfile& p) {
         // With MPEG2 at Original size the line keeps -r 23.976 from the default but drops -s, so
         // rate and size are decided independently.
         p.videoCodec = "MPEG2";
         p.frameSize = "Original";
       },
       "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -vcodec mpeg2video -b 1150k -r 23.976 -ab 224k -ar 44100 -ac 2 -y "/out/clip.mpg")"},
      {"MPEG VCD - PAL as the dialog stores it", kMpeg,
       [](OutputProfile& p) {
         // The braced list fills all nine fields in member order, which the expected line shows as
         // codec, video bit rate, rate, size, width, height, audio bit rate, sample rate and
         // channels. A preset type becomes -target and replaces both -vcodec and -b, while -r and
         // -s still come from the fields.
         p = {"VCD - PAL", "1150", "25", "352x288", "352", "288", "224", "44100", "Stereo"};
       },
       "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -target pal-vcd -r 25 -s 352x288 -ab 224k -ar 44100 -ac 2 -y "/out/clip.mpg")"},
      {"MPEG VCD - NTSC has no -b", kMpeg,
       [](OutputProfile& p) {
         p = {"VCD - NTSC", "1150", "29.97", "352x240", "352", "240", "224", "44100", "Stereo"};
       },
       "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -target ntsc-vcd -r 29.97 -s 352x240 -ab 224k -ar 44100 -ac 2 -y "/out/clip.mpg")"},
      {"MPEG SVCD - PAL", kMpeg,
       [](OutputProfile& p) {
         // With Custom... the SVCD target does not fix the size: -s is still built from 480 and
         // 576.
         p = {"SVCD - PAL", "2376", "25", "Custom...", "480", "576", "224", "44100", "Stereo"};
       },
       "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -target pal-svcd -r 25 -s 480x576 -ab 224k -ar 44100 -ac 2 -y "/out/clip.mpg")"},
      {"MPEG SVCD - NTSC", kMpeg,
       [](OutputProfile& p) {
         // The NTSC target stays even with a 25 fps rate, because the rate field is passed on
         // unchanged rather than taken from the target.
         p = {"SVCD - NTSC", "2376", "25", "Custom...", "480", "576", "224", "44100", "Stereo"};
       },
       "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -target ntsc-svcd -r 25 -s 480x576 -ab 224k -ar 44100 -ac 2 -y "/out/clip.mpg")"},
      {"MPEG DVD - PAL Standard", kMpeg,
       [](OutputProfile& p) {
         // DVD presets add -aspect right after -target, 4:3 for Standard and 16:9 for Widescreen,
         // and the 4000 bit rate is not written.
         p = {
             "DVD - PAL Standard", "4000", "25", "720x576", "720", "576", "224", "44100", "Stereo"};
       },
       "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -target pal-dvd -aspect 4:3 -r 25 -s 720x576 -ab 224k -ar 44100 -ac 2 -y "/out/clip.mpg")"},
      {"MPEG DVD - PAL Widescreen with a custom size", kMpeg,
       [](OutputProfile& p) {
         p = {"DVD - PAL Widescreen",
              "4000",
              "25",
              "Custom...",
              "640",
              "360",
              "224",
              "44100",
              "Stereo"};
       },
       "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -target pal-dvd -aspect 16:9 -r 25 -s 640x360 -ab 224k -ar 44100 -ac 2 -y "/out/clip.mpg")"},
      {"MPEG DVD - NTSC Standard", kMpeg,
       [](OutputProfile& p) {
         p = {"DVD - NTSC Standard",
              "4000",
              "29.97",
              "720x480",
              "720",
              "480",
              "224",
              "44100",
              "Stereo"};
       },
       "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -target ntsc-dvd -aspect 4:3 -r 29.97 -s 720x480 -ab 224k -ar 44100 -ac 2 -y "/out/clip.mpg")"},
      {"MPEG DVD - NTSC Widescreen", kMpeg,
       [](OutputProfile& p) {
         p = {"DVD - NTSC Widescreen",
              "4000",
              "29.97",
              "720x480",
              "720",
              "480",
              "224",
              "44100",
              "Stereo"};
       },
       "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -target ntsc-dvd -aspect 16:9 -r 29.97 -s 720x480 -ab 224k -ar 44100 -ac 2 -y "/out/clip.mpg")"},
      {"MPEG unknown type has neither codec nor bit rate", kMpeg,
       [](OutputProfile& p) { p.videoCodec = "MPEG4"; }, "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -r 23.976 -s 352x240 -ab 224k -ar 44100 -ac 2 -y "/out/clip.mpg")"},
      {"MPEG Mono", kMpeg, [](OutputProfile& p) { p.channels = "Mono"; }, "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -vcodec mpeg1video -b 1150k -r 23.976 -s 352x240 -ab 224k -ar 44100 -ac 1 -y "/out/clip.mpg")"},
      {"MPEG other channels value", kMpeg, [](OutputProfile& p) { p.channels = ""; }, "/out/",
       "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -vcodec mpeg1video -b 1150k -r 23.976 -s 352x240 -ab 224k -ar 44100 -ac 2 -y "/out/clip.mpg")"},
      {"MPEG empty videoBitrate", kMpeg, [](OutputProfile& p) { p.videoBitrate = ""; }, "/out/",
       "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -vcodec mpeg1video -b k -r 23.976 -s 352x240 -ab 224k -ar 44100 -ac 2 -y "/out/clip.mpg")"},

      {"WMV V7 with rate and size", kWmv,
       [](OutputProfile& p) {
         // The V7 codec maps to wmv1 for video and wmav1 for audio, where the V8 default gives
         // wmv2 and wmav2.
         p.videoCodec = "Windows Media Video V7";
         p.frameRate = "15";
         p.frameSize = "320x240";
         p.frameWidth = "320";
         p.frameHeight = "240";
       },
       "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -vcodec wmv1 -b 500k -r 15 -s 320x240 -acodec wmav1 -ab 192k -ar 22050 -ac 2 -y "/out/clip.wmv")"},
      {"WMV carries the edited video bit rate", kWmv,
       [](OutputProfile& p) { p.videoBitrate = "1500"; }, "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -vcodec wmv2 -b 1500k -acodec wmav2 -ab 192k -ar 22050 -ac 2 -y "/out/clip.wmv")"},
      {"WMV unknown codec: no -vcodec, no audio options, still -b and -ac", kWmv,
       [](OutputProfile& p) { p.videoCodec = "Windows Media Video V9"; }, "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -b 500k -ac 2 -y "/out/clip.wmv")"},
      {"WMV Mono", kWmv, [](OutputProfile& p) { p.channels = "Mono"; }, "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -vcodec wmv2 -b 500k -acodec wmav2 -ab 192k -ar 22050 -ac 1 -y "/out/clip.wmv")"},
      {"WMV other channels value", kWmv, [](OutputProfile& p) { p.channels = "2"; }, "/out/",
       "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -vcodec wmv2 -b 500k -acodec wmav2 -ab 192k -ar 22050 -ac 2 -y "/out/clip.wmv")"},
      {"WMV empty videoBitrate", kWmv, [](OutputProfile& p) { p.videoBitrate = ""; }, "/out/",
       "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -vcodec wmv2 -b k -acodec wmav2 -ab 192k -ar 22050 -ac 2 -y "/out/clip.wmv")"},

      {"MP3 ignores video fields", kMp3,
       [](OutputProfile& p) {
         // Every video field gets a value that would add an option in another family, yet the MP3
         // line stays the default one, so the family alone decides which fields are read.
         p.videoCodec = "MPEG1";
         p.videoBitrate = "1150";
         p.frameRate = "25";
         p.frameSize = "320x240";
         p.frameWidth = "320";
         p.frameHeight = "240";
       },
       "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -ab 320k -ar 44100 -ac 2 -y "/out/clip.mp3")"},
      {"MP3 Mono", kMp3, [](OutputProfile& p) { p.channels = "Mono"; }, "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -ab 320k -ar 44100 -ac 1 -y "/out/clip.mp3")"},
      {"MP3 other channels value", kMp3, [](OutputProfile& p) { p.channels = "Joint Stereo"; },
       "/out/", "/in/clip.flv",
       R"("/s/norcel.dll" -i "/in/clip.flv" -ab 320k -ar 44100 -ac 2 -y "/out/clip.mp3")"},

      {"a.b.flv keeps its inner dot", kAvi, nullptr, "/out/", "/in/a.b.flv",
       R"("/s/norcel.dll" -i "/in/a.b.flv" -vcodec msmpeg4v2 -b 500k -ab 128k -ar 44100 -ac 2 -y "/out/a.b.avi")"},
      {"movie.mpeg loses exactly four characters", kMpeg, nullptr, "/out/", "/in/movie.mpeg",
       R"("/s/norcel.dll" -i "/in/movie.mpeg" -vcodec mpeg1video -b 1150k -r 23.976 -s 352x240 -ab 224k -ar 44100 -ac 2 -y "/out/movie..mpg")"},
      {"paths with blanks stay whole in their quotes", kWmv, nullptr, "/home/me/Out Dir/",
       "/home/me/My Videos/holiday clip.flv",
       R"("/s/norcel.dll" -i "/home/me/My Videos/holiday clip.flv" -vcodec wmv2 -b 500k -acodec wmav2 -ab 192k -ar 22050 -ac 2 -y "/home/me/Out Dir/holiday clip.wmv")"},
      {"dots in the folder do not count", kMp3, nullptr, "/out/", "/in.v2/clip.flv",
       R"("/s/norcel.dll" -i "/in.v2/clip.flv" -ab 320k -ar 44100 -ac 2 -y "/out/clip.mp3")"},
      {"a source without a folder is all file name", kMp3, nullptr, "/out/", "clip.flv",
       R"("/s/norcel.dll" -i "clip.flv" -ab 320k -ar 44100 -ac 2 -y "/out/clip.mp3")"},
      {"a name shorter than four characters leaves no base", kMp3, nullptr, "/out/", "/in/.fl",
       R"("/s/norcel.dll" -i "/in/.fl" -ab 320k -ar 44100 -ac 2 -y "/out/.mp3")"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The file name always loses exactly four characters before the new extension: movie.mpeg
    // becomes movie. plus .mpg, giving movie..mpg. The three-character .fl leaves an empty base,
    // giving /out/.mp3.
    const std::string output = OutputPathFor(row.family, row.folder, row.source);
    // Building the output path first and passing it in checks the path rules and the option rules
    // through the same whole line.
    EXPECT_EQ(BuildCommandLine(row.family, Edited(row.family, row.edit), "/s/norcel.dll",
                               row.source, output),
              row.line);
  }
}

// A source of odd width or height, kept at its "Original" size, is rounded down to even for
// the codecs that refuse odd sizes; every other line stays as it was without a source size.
TEST(CommandLine, OddSourceSizeIsRoundedDownOnlyWhereTheCodecNeedsIt) {
  struct Row {
    const char* name;
    OutputFamily family;
    Edit edit;
    // The input frame's width and height; {0, 0} is the unknown size of the last rows.
    FrameSize source;
    std::string options;  // between the quoted source and " -y "
  };
  // Rounding down takes one from each odd side, so 321x241 and 320x241 both become 320x240, and -s
  // sits where a listed size would, after -r and before the audio options. A side of 1 would
  // become 0, so no -s is added at all, even though the other side, 241, is odd.
  const Row rows[] = {
      {"WMV V8",
       kWmv,
       nullptr,
       {321, 241},
       " -vcodec wmv2 -b 500k -s 320x240 -acodec wmav2 -ab 192k -ar 22050 -ac 2"},
      {"WMV V7 with a rate, odd height only",
       kWmv,
       [](OutputProfile& p) {
         // With only the rate set, the V7 line shows the rounded -s placed after -r 25; the frame
         // size stays at the WMV default, which writes no -s without a source size.
         p.videoCodec = "Windows Media Video V7";
         p.frameRate = "25";
       },
       {320, 241},
       " -vcodec wmv1 -b 500k -r 25 -s 320x240 -acodec wmav1 -ab 192k -ar 22050 -ac 2"},
      {"AVI H264",
       kAvi,
       [](OutputProfile& p) { p.videoCodec = "H264/AVC (Advanced Video Coding)"; },
       {321, 241},
       " -vcodec h264 -b 500k -s 320x240 -ab 128k -ar 44100 -ac 2"},
      {"AVI XviD, odd width only",
       kAvi,
       [](OutputProfile& p) { p.videoCodec = "XviD MPEG-4 Codec"; },
       {321, 240},
       " -vcodec libxvid -b 500k -s 320x240 -ab 128k -ar 44100 -ac 2"},
      {"AVI H264 with an even source keeps its line",
       kAvi,
       [](OutputProfile& p) { p.videoCodec = "H264/AVC (Advanced Video Coding)"; },
       {320, 240},
       " -vcodec h264 -b 500k -ab 128k -ar 44100 -ac 2"},
      {"a chosen size wins over the source's",
       kWmv,
       [](OutputProfile& p) {
         // A Custom... size is used as chosen, 400x300, and the odd 321x241 source is ignored.
         p.frameSize = "Custom...";
         p.frameWidth = "400";
         p.frameHeight = "300";
       },
       {321, 241},
       " -vcodec wmv2 -b 500k -s 400x300 -acodec wmav2 -ab 192k -ar 22050 -ac 2"},
      {"AVI MS MPEG-4 takes odd sizes",
       kAvi,
       nullptr,
       {321, 241},
       " -vcodec msmpeg4v2 -b 500k -ab 128k -ar 44100 -ac 2"},
      {"MPEG2 takes odd sizes",
       kMpeg,
       [](OutputProfile& p) {
         // MPEG2 at Original size gets no -s even for an odd source, unlike wmv1, wmv2, h264 and
         // libxvid.
         p.videoCodec = "MPEG2";
         p.frameSize = "Original";
       },
       {321, 241},
       " -vcodec mpeg2video -b 1150k -r 23.976 -ab 224k -ar 44100 -ac 2"},
      {"WMV of another codec has no size",
       kWmv,
       [](OutputProfile& p) { p.videoCodec = "V9"; },
       {321, 241},
       " -b 500k -ac 2"},
      {"an unknown source size adds nothing",
       kWmv,
       nullptr,
       {0, 0},
       " -vcodec wmv2 -b 500k -acodec wmav2 -ab 192k -ar 22050 -ac 2"},
      {"a one-pixel side cannot be rounded down",
       kWmv,
       nullptr,
       {1, 241},
       " -vcodec wmv2 -b 500k -acodec wmav2 -ab 192k -ar 22050 -ac 2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string output = OutputPathFor(row.family, "/out/", "/in/clip.flv");
    // The expected line is put together from a fixed prefix, the row's options and a fixed suffix,
    // so every row also checks that -y and the quoted output close the line unchanged.
    EXPECT_EQ(BuildCommandLine(row.family, Edited(row.family, row.edit), "/s/norcel.dll",
                               "/in/clip.flv", output, row.source),
              R"("/s/norcel.dll" -i "/in/clip.flv")" + row.options + R"( -y ")" + output + "\"");
  }
}

// Each summary is compared as one whole line: the codec or preset name, then the video bit rate,
// rate and size where the profile uses them, then audio bit rate, sample rate and channels, joined
// by commas.
TEST(FormatSummary, ShowsTheFamilysChoicesInOneLine) {
  struct Row {
    OutputFamily family;
    Edit edit;
    std::string summary;
  };
  const Row rows[] = {
      // The defaults, then the preset "VCD - PAL" with 224 kbps audio.
      {kAvi, nullptr, "MS MPEG-4 Video Codec V2, video 500 kbps, audio 128 kbps, 44100 Hz, Stereo"},
      {kMpeg, nullptr,
       "MPEG1, video 1150 kbps, 23.976 fps, 352x240, audio 224 kbps, 44100 Hz, Stereo"},
      {kWmv, nullptr, "Windows Media Video V8, video 500 kbps, audio 192 kbps, 22050 Hz, Stereo"},
      {kMp3, nullptr, "MP3 Audio, 320 kbps, 44100 Hz, Stereo"},
      {kMpeg,
       [](OutputProfile& p) {
         // A preset shows its own name and the audio part only; the summary leaves out rate and
         // size even though the command line still writes -r and -s for this preset.
         p = {"VCD - PAL", "1150", "25", "352x288", "352", "288", "224", "44100", "Stereo"};
       },
       "VCD - PAL, audio 224 kbps, 44100 Hz, Stereo"},

      {kAvi,
       [](OutputProfile& p) {
         // The default AVI summary has neither fps nor size; a set rate and a listed size appear
         // as 25 fps and 320x240 after the video bit rate.
         p.frameRate = "25";
         p.frameSize = "320x240";
         p.frameWidth = "320";
         p.frameHeight = "240";
       },
       "MS MPEG-4 Video Codec V2, video 500 kbps, 25 fps, 320x240, audio 128 kbps, 44100 Hz, "
       "Stereo"},
      {kWmv,
       [](OutputProfile& p) {
         // Custom... shows width and height as 400x300; with the rate left at its WMV default no
         // fps appears, and Mono replaces Stereo at the end.
         p.frameSize = "Custom...";
         p.frameWidth = "400";
         p.frameHeight = "300";
         p.channels = "Mono";
       },
       "Windows Media Video V8, video 500 kbps, 400x300, audio 192 kbps, 22050 Hz, Mono"},
      {kMpeg,
       [](OutputProfile& p) {
         // Original size drops the size from the summary while the 23.976 fps rate stays.
         p.videoCodec = "MPEG2";
         p.frameSize = "Original";
       },
       "MPEG2, video 1150 kbps, 23.976 fps, audio 224 kbps, 44100 Hz, Stereo"},
      {kMpeg,
       [](OutputProfile& p) {
         p = {"DVD - PAL Widescreen",
              "4000",
              "25",
              "Custom...",
              "640",
              "360",
              "224",
              "44100",
              "Stereo"};
       },
       "DVD - PAL Widescreen, audio 224 kbps, 44100 Hz, Stereo"},
      {kMpeg, [](OutputProfile& p) { p.videoCodec = "MPEG4"; },
       "MPEG4, audio 224 kbps, 44100 Hz, Stereo"},
      {kMp3, [](OutputProfile& p) { p.channels = "Mono"; }, "MP3 Audio, 320 kbps, 44100 Hz, Mono"},
  };
  // An MPEG4 type, unknown to the command line, still shows its name but, like a preset, is
  // followed only by the audio part; MP3 leaves out the word audio, as it has no video part to set
  // it apart from.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.summary);
    // Edited applies the same defaults-plus-edit rule as in the command-line tables, so a null
    // edit here shows the family's default summary.
    EXPECT_EQ(FormatSummary(row.family, Edited(row.family, row.edit)), row.summary);
  }
}

}  // namespace
}  // namespace quorbit
