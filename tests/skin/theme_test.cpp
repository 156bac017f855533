// Theme files: the archive rules, the skin data chain, and the theme component the windows
// carry. Every theme is made here by the theme writer.
#include <filesystem>
#include <functional>
#include <optional>

#include <QImage>

#include <gtest/gtest.h>

#include "platform/folders.h"
#include "skin/skin_controls.h"
#include "skin/skin_data.h"
#include "skin/skin_frame.h"
#include "skin/skin_theme.h"
#include "skin/theme_archive.h"
#include "test_support.h"
#include "theme_writer.h"

namespace {

namespace tw = theme_writer;
using skin::ArchiveResult;
using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

// ExtractSkinData is called on the string's bytes, and the skin data member, if one is found, is
// written through member.
ArchiveResult Extract(const std::string& archive, const std::string& password,
                      std::string* member) {
  return skin::ExtractSkinData(reinterpret_cast<const uint8_t*>(archive.data()), archive.size(),
                               password, member);
}

// A plain deflated archive of the orange skin data is built first. Each case is then made either
// through ZipOptions or by patching bytes of that archive, and each case names the ArchiveResult
// it expects. Together the cases lay down the rules: the member name is matched regardless of
// case, other members are allowed, and a password is ignored for an unencrypted member. Bytes
// before the archive, bytes after the end record, an archive comment, a stored member, ZIP64 sizes
// and an oversized member are all refused.
TEST(ThemeArchive, ReadsOnlyWhatTheRulesAllow) {
  const std::string data = tw::SkinData(tw::OrangeEntries());
  // with copies a default ZipOptions, applies the one change, and zips the same data, so each
  // variant differs from plain only in that option.
  auto with = [&](auto change) {
    tw::ZipOptions o;
    change(o);
    return tw::Zip(data, o);
  };
  const std::string plain = tw::Zip(data);
  std::string unreadable = plain;  // every deflate byte 0xff: an invalid block type
  // 30 is the fixed length of a ZIP local file header, so start is the first byte after the member
  // name there. Eight 0xff bytes are written from that point.
  const size_t start = 30 + std::string(skin::kSkinDataMember).size();
  for (size_t i = start; i < start + 8; ++i) unreadable[i] = '\xff';
  // The archive with the 32-bit field at `offset` (from the end when negative) set to value,
  // or with one byte there changed.
  const auto patched32 = [&](long offset, uint32_t value) {
    std::string a = plain;
    // A negative offset counts back from the end. For example, -6 lands at byte 16 of the 22-byte
    // end record, which holds the directory's start, and -10 lands at byte 12, which holds the
    // directory's size.
    const size_t at = offset < 0 ? a.size() - static_cast<size_t>(-offset) : offset;
    // The value is written little-endian, one byte at a time, as the ZIP format stores it.
    for (int i = 0; i < 4; ++i) a[at + i] = static_cast<char>(value >> (8 * i));
    return a;
  };
  const auto patched8 = [&](size_t at, char value) {
    std::string a = plain;
    a[at] = value;
    return a;
  };
  // plain has no comment, so its end record is its last 22 bytes. Bytes 16 and 17 of that record
  // give the low 16 bits of the directory's start, read little-endian.
  const size_t endRecord = plain.size() - 22;
  const size_t directory = static_cast<uint8_t>(plain[endRecord + 16]) |
                           static_cast<uint8_t>(plain[endRecord + 17]) << 8;
  std::string oneEntryMore = plain;
  // Bytes 8 and 10 of the end record are the entry count on this disk and the total entry count.
  // Setting the low byte of both to 2 claims one entry more than the directory holds.
  oneEntryMore[endRecord + 8] = oneEntryMore[endRecord + 10] = 2;
  struct Case {
    const char* name;
    std::string archive, password;
    ArchiveResult expected;
  } cases[] = {
      {"deflated member", plain, "", ArchiveResult::kOk},
      {"member name in another case", with([](auto& o) { o.memberName = "SkinData.sk2"; }), "",
       ArchiveResult::kOk},
      {"beside other members", with([](auto& o) {
         o.otherMembers = {{"readme.txt", "hello"}, {"a/b.bmp", "x"}};
       }),
       "", ArchiveResult::kOk},
      {"password given for a plain member", plain, "secret", ArchiveResult::kOk},
      {"archive comment", with([](auto& o) { o.comment = "made by hand"; }), "",
       ArchiveResult::kNotAnArchive},
      {"bytes before PK", "XX" + plain, "", ArchiveResult::kNotAnArchive},
      {"byte after the end record", plain + '\0', "", ArchiveResult::kNotAnArchive},
      {"truncated", plain.substr(0, plain.size() / 2), "", ArchiveResult::kNotAnArchive},
      {"empty", "", "", ArchiveResult::kNotAnArchive},
      {"no skin data member", with([](auto& o) { o.memberName = "SKINDATA.SK3"; }), "",
       ArchiveResult::kNoMember},
      {"stored, not deflated", with([](auto& o) { o.stored = true; }), "",
       ArchiveResult::kUnsupported},
      {"encrypted, no password", with([](auto& o) { o.password = "orange"; }), "",
       ArchiveResult::kNeedsPassword},
      {"encrypted, right password", with([](auto& o) { o.password = "orange"; }), "orange",
       ArchiveResult::kOk},
      {"encrypted, wrong password", with([](auto& o) { o.password = "orange"; }), "lemon",
       ArchiveResult::kWrongPassword},
      {"encrypted with a data descriptor, right password", with([](auto& o) {
         o.password = "orange";
         o.dataDescriptor = true;
       }),
       "orange", ArchiveResult::kOk},
      {"declared size beyond the cap",
       with([](auto& o) { o.declaredSize = skin::kMaxSkinDataSize + 1; }), "",
       ArchiveResult::kTooLarge},
      {"declared size one short",
       with([&](auto& o) { o.declaredSize = static_cast<uint32_t>(data.size() - 1); }), "",
       ArchiveResult::kSizeMismatch},
      {"declared size one over",
       with([&](auto& o) { o.declaredSize = static_cast<uint32_t>(data.size() + 1); }), "",
       ArchiveResult::kSizeMismatch},
      {"damaged deflate stream", unreadable, "", ArchiveResult::kDamaged},
      {"end record counts one entry more than the directory holds", oneEntryMore, "",
       ArchiveResult::kNotAnArchive},
      {"directory said to start past its first entry",
       patched32(-6, static_cast<uint32_t>(directory + 1)), "", ArchiveResult::kNotAnArchive},
      {"directory said to be one byte longer",
       patched32(-10, static_cast<uint32_t>(endRecord - directory + 1)), "",
       ArchiveResult::kNotAnArchive},
      {"local header's name differs from the directory's", patched8(30, 'X'), "",
       ArchiveResult::kNotAnArchive},
      {"local header gone", patched8(0 + 2, 9), "", ArchiveResult::kNotAnArchive},
      {"member said to be stored in more bytes than lie before the directory",
       patched32(static_cast<long>(directory + 20), static_cast<uint32_t>(directory)), "",
       ArchiveResult::kDamaged},
      {"ZIP64 sizes", patched32(static_cast<long>(directory + 24), 0xffffffffu), "",
       ArchiveResult::kUnsupported},
  };
  // member is preset to a non-empty string, so each case also shows that a failed extraction
  // clears it and a successful one replaces it with exactly the original data.
  for (const Case& c : cases) {
    std::string member = "left over";
    EXPECT_EQ(Extract(c.archive, c.password, &member), c.expected) << c.name;
    EXPECT_EQ(member, c.expected == ArchiveResult::kOk ? data : "") << c.name;
  }
}

// Each entry type lands in its own table as "NAME=value" lines, and a text value may itself
// contain '='.
TEST(SkinData, ChainFilesEveryRecordButTheLast) {
  // Three records, the third ending the chain: two entries.
  skin::SkinTables tables;
  ASSERT_TRUE(skin::ParseSkinData(
      tw::SkinData({tw::Integer("SKIN2_FORMCOLOR", -5), tw::Text("NOTE", "a=b")}), &tables));
  EXPECT_EQ(tables.integers, std::vector<std::string>{"SKIN2_FORMCOLOR=-5"});
  EXPECT_EQ(tables.texts, std::vector<std::string>{"NOTE=a=b"});
  EXPECT_TRUE(tables.bytes.empty());
  EXPECT_TRUE(tables.bitmaps.empty());

  ASSERT_TRUE(skin::ParseSkinData(tw::SkinData(tw::OrangeEntries()), &tables));
  // The name is given here in lower case while the integer lookup below uses upper case, and
  // FindBitmap finds the same bitmap under either case.
  EXPECT_EQ(skin::LineValue(tables.bytes, "skin2_titlebtntrans"), "1");
  EXPECT_EQ(skin::LineValue(tables.integers, "SKIN2_TITLEBARCAPTIONTOP"), "6");
  EXPECT_EQ(skin::LineValue(tables.integers, "SKIN2_MISSING"), std::nullopt);
  ASSERT_NE(skin::FindBitmap(tables, "skin2_titlebar2"), nullptr);
  // The stored bitmap data starts with "BM", the signature of a BMP file header.
  EXPECT_EQ(skin::FindBitmap(tables, "SKIN2_TITLEBAR2")->substr(0, 2), "BM");
}

TEST(SkinData, ShortIntegersUnknownTypesAndLongNames) {
  // A type-1 entry with only two bytes is read little-endian, so 0xff then 0x7f gives 0x7fff,
  // which is 32767.
  tw::Entry shortInt{"SHORT", 1, std::string("\xff\x7f", 2)};
  tw::Entry unknown{"LATER", 9, "whatever"};
  const std::string longName(64, 'N');
  std::string data = tw::SkinData({shortInt, unknown, tw::Byte(longName, 200)});
  // The unknown entry's data is never read, wherever it points.
  tw::Put32(&data, tw::RecordOffset(1) + 65, 0xfffffff0u);
  skin::SkinTables tables;
  ASSERT_TRUE(skin::ParseSkinData(data, &tables));
  EXPECT_EQ(tables.integers, std::vector<std::string>{"SHORT=32767"});
  // The 64-character name is kept whole, and the unknown type-9 entry adds nothing to any table.
  EXPECT_EQ(tables.bytes, std::vector<std::string>{longName + "=200"});
}

TEST(SkinData, HostileDataIsRejected) {
  const std::vector<tw::Entry> entries = {tw::Integer("A", 1),
                                          tw::Bitmap("B", tw::SolidBmp(1, 1, 0)), tw::Byte("C", 1)};
  const std::string good = tw::SkinData(entries);
  // patched writes one 32-bit value into a copy of good, so each case breaks exactly one field of
  // data that otherwise parses.
  auto patched = [&](size_t offset, uint32_t value) {
    std::string d = good;
    tw::Put32(&d, offset, value);
    return d;
  };
  auto one = [](tw::Entry e) { return tw::SkinData({e}); };
  std::vector<tw::Entry> many;
  // This makes kMaxEntryRecords + 1 entries. With the chain-ending record added, that is two
  // records beyond the bound.
  for (size_t i = 0; i <= skin::kMaxEntryRecords; ++i) many.push_back(tw::Text("T", ""));
  // size is good's length, used to point offsets and lengths just past, or exactly at, the end of
  // the data.
  const auto size = static_cast<uint32_t>(good.size());
  struct Case {
    const char* name;
    std::string data;
  } cases[] = {
      {"shorter than the header", good.substr(0, 23)},
      {"header size beyond the data", patched(12, size + 1)},
      {"first record outside the header", patched(20, static_cast<uint32_t>(tw::RecordOffset(4)))},
      {"record beyond the data", patched(tw::RecordOffset(1) + 73, size - 10)},
      {"chain back to the first record", patched(tw::RecordOffset(2) + 73, tw::kFirstRecord)},
      {"chain onto itself", patched(tw::RecordOffset(1) + 73, tw::RecordOffset(1))},
      {"data offset beyond the data", patched(tw::RecordOffset(0) + 65, size + 1)},
      {"data length past the end", patched(tw::RecordOffset(1) + 69, size)},
      {"data offset and length wrapping", patched(tw::RecordOffset(1) + 69, 0xffffffffu)},
      {"integer of five bytes", one({"I", 1, "12345"})},
      {"byte of two bytes", one({"B", 2, "12"})},
      {"byte of no bytes", one({"B", 2, ""})},
      {"empty bitmap", one({"P", 0, ""})},
      {"more records than any theme has", tw::SkinData(many)},
  };
  skin::SkinTables tables;
  ASSERT_TRUE(skin::ParseSkinData(good, &tables));
  for (const Case& c : cases) {
    // tables is seeded with a stale line before each case, and the check after parsing requires a
    // rejected parse to clear the integer and bitmap tables rather than leave old lines behind.
    tables.integers = {"stale=1"};
    EXPECT_FALSE(skin::ParseSkinData(c.data, &tables)) << c.name;
    EXPECT_TRUE(tables.integers.empty() && tables.bitmaps.empty()) << c.name;
  }
  // One entry fewer than the bound still reads.
  many.pop_back();
  // After two pops there are kMaxEntryRecords - 1 entries, which makes kMaxEntryRecords records
  // once the chain-ending one is added.
  many.pop_back();
  EXPECT_TRUE(skin::ParseSkinData(tw::SkinData(many), &tables));
  EXPECT_EQ(tables.texts.size(), skin::kMaxEntryRecords - 1);
}

// A window with a theme component, in private program, Windows, system and temporary
// folders.
class ThemeComponent : public ::testing::Test {
 protected:
  // Members are initialised in declaration order. The three temporary folders and the system
  // folder therefore exist before the two environment variables point at them, and the frame,
  // button and theme are built last. Destruction runs in reverse, so the frame goes before the
  // variables are restored and the folders removed.
  ThemeComponent()
      : windowsEnv_("QUORBIT_WINDOWS_DIR", windows_.path()),
        tmpEnv_("TMPDIR", tmp_.path()),
        frame_(new skin::SkinFrame),
        button_(new skin::SkinButton("Go", frame_->clientArea())),
        theme_(new skin::TsuiFileTheme(frame_.get())) {
    theme_->setProgramFolder(QString::fromStdString(program_.path()));
    // UseThemeFile attaches theme_ to the frame, and the frame and its button take their colours
    // from that theme once it is ready.
    skin::UseThemeFile(frame_.get(), theme_);
  }

  // The name the windows store, at a path where it is not.
  static QString StoredPath() { return "/nonexistent/skins/OneOrange.ssk"; }
  static QColor OrangeForm() { return QColor(QRgb(tw::kOrangeForm)); }

  // The test checks that the temporary folder is empty after a load, which shows that any
  // temporary skin data written while loading was removed again.
  bool TemporaryFolderEmpty() const { return std::filesystem::is_empty(tmp_.path()); }

  TempDir program_, windows_, tmp_;
  testing_support::PrivateSystemFolder system_;
  ScopedEnv windowsEnv_, tmpEnv_;
  std::unique_ptr<skin::SkinFrame> frame_;
  skin::SkinButton* button_;
  skin::TsuiFileTheme* theme_;
};

// The stored path is missing and no copy exists in any searched folder. The theme stays unready,
// reports no file, and returns 0, false or a null image from every lookup, while the controls fall
// back to DeepBlue.
TEST_F(ThemeComponent, WithoutAThemeFileEverythingDrawsDeepBlue) {
  theme_->SetThemeFile(StoredPath());
  EXPECT_FALSE(theme_->Ready());
  EXPECT_EQ(theme_->ThemeFile(), "");
  EXPECT_EQ(theme_->GetColor(skin::kFormColor), 0);
  EXPECT_EQ(theme_->GetPosition(0), 0);
  EXPECT_FALSE(theme_->GetFlag(4));
  EXPECT_TRUE(theme_->GetBitmap(skin::kTitleBar2).isNull());
  EXPECT_EQ(button_->resolvedStyle(), skin::TsuiUIStyle::DeepBlue);
  EXPECT_EQ(frame_->colors().form, skin::ColorsOf(skin::TsuiUIStyle::DeepBlue).form);
}

// A theme is looked for in this order: first at the given path, then under the stored name's file
// name beside the program, then in the Windows folder, then in the system folder. ThemeFile
// reports the path where the theme was actually found.
TEST_F(ThemeComponent, LooksInEachPlaceInTurn) {
  const std::string orange = tw::Theme(tw::OrangeEntries());
  struct Case {
    const char* name;
    std::string folder;  // where the theme goes; the given path names it when it is there
    bool atGivenPath;
  } cases[] = {
      {"the given path", tmp_.path() + "/given", true},
      {"beside the program", program_.path(), false},
      {"the Windows folder", windows_.path(), false},
      {"the system folder", system_.folder(), false},
  };
  for (const Case& c : cases) {
    std::filesystem::create_directories(c.folder);
    const std::string file = platform::WithTrailingSlash(c.folder) + "OneOrange.ssk";
    WriteWholeFile(file, orange);
    // Each case uses a fresh theme and removes its file afterwards, so a case can only succeed by
    // finding the copy in its own folder.
    skin::TsuiFileTheme theme(frame_.get());
    theme.setProgramFolder(QString::fromStdString(program_.path()));
    theme.SetThemeFile(c.atGivenPath ? QString::fromStdString(file) : StoredPath());
    EXPECT_TRUE(theme.Ready()) << c.name;
    EXPECT_EQ(theme.ThemeFile().toStdString(), file) << c.name;
    std::filesystem::remove(file);
  }
}

TEST_F(ThemeComponent, ProgramFolderComesBeforeTheWindowsFolder) {
  auto withForm = [](uint32_t bgr) {
    auto entries = tw::OrangeEntries();
    // The inserted form colour comes before the one OrangeEntries already carries, which is read
    // elsewhere as 0xe0f1ff. Reading the inserted value back therefore identifies which file was
    // loaded.
    entries.insert(entries.begin(), tw::Integer("SKIN2_FORMCOLOR", static_cast<int32_t>(bgr)));
    return tw::Theme(entries);
  };
  WriteWholeFile(windows_.File("OneOrange.ssk"), withForm(0x0000ff));
  WriteWholeFile(program_.File("OneOrange.ssk"), withForm(0x00ff00));
  theme_->SetThemeFile(StoredPath());
  ASSERT_TRUE(theme_->Ready());
  // Both folders hold a copy of the theme, and the program folder's copy wins.
  EXPECT_EQ(theme_->GetColor(skin::kFormColor), 0x00ff00);
}

// Once a theme is loaded, a value it does not contain reads as -1, whereas an unready theme
// returns 0. Indexes outside the known range, such as 32 for colours and -1 for bitmaps, give -1
// or a null image.
TEST_F(ThemeComponent, LookupsReadTheLoadedTheme) {
  WriteWholeFile(program_.File("OneOrange.ssk"), tw::Theme(tw::OrangeEntries()));
  theme_->SetThemeFile(StoredPath());
  ASSERT_TRUE(theme_->Ready());
  EXPECT_EQ(theme_->GetColor(skin::kFormColor), 0xe0f1ff);  // stored red-low
  EXPECT_EQ(theme_->GetColor(skin::kTransColor), -1);       // missing
  EXPECT_EQ(theme_->GetPosition(2), 6);                     // SKIN2_TITLEBARCAPTIONTOP
  EXPECT_EQ(theme_->GetPosition(0), -1);
  EXPECT_TRUE(theme_->GetFlag(4));  // SKIN2_TITLEBTNTRANS
  EXPECT_FALSE(theme_->GetFlag(5));
  EXPECT_EQ(theme_->GetBitmap(skin::kTitleBar2).size(), QSize(4, 25));
  EXPECT_EQ(theme_->GetBitmap(skin::kTitleBar2).pixelColor(1, 1), QColor(QRgb(tw::kOrangeTitle)));
  EXPECT_TRUE(theme_->GetBitmap(skin::kButtonBitmap).isNull());
  EXPECT_EQ(theme_->GetColor(32), -1);
  EXPECT_TRUE(theme_->GetBitmap(-1).isNull());
  EXPECT_TRUE(TemporaryFolderEmpty());
}

// The temporary skin data goes to $TMPDIR only when that is an existing folder; never to the
// root folder, which a missing one would otherwise name.
TEST_F(ThemeComponent, TemporaryFolderFallsBackToTmp) {
  // a-file is a plain file, so a TMPDIR that names it names something that is not a folder.
  WriteWholeFile(tmp_.File("a-file"), "");
  const struct {
    std::optional<std::string> tmpdir;
    std::string folder;
  } cases[] = {
      {tmp_.path(), tmp_.path()},         {std::nullopt, "/tmp"},        {"", "/tmp"},
      {tmp_.path() + "/missing", "/tmp"}, {tmp_.File("a-file"), "/tmp"}, {"relative", "/tmp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tmpdir.value_or("(unset)"));
    // ScopedEnv given nullopt unsets the variable for the case, and the previous value comes back
    // when it leaves scope.
    ScopedEnv env("TMPDIR", c.tmpdir);
    EXPECT_EQ(skin::TemporaryFolder(), c.folder);
  }
  // A theme still loads with TMPDIR naming no folder.
  WriteWholeFile(program_.File("OneOrange.ssk"), tw::Theme(tw::OrangeEntries()));
  // Loading must still work when TMPDIR names a missing folder, because the temporary folder then
  // falls back to /tmp.
  ScopedEnv missing("TMPDIR", tmp_.path() + "/missing");
  theme_->SetThemeFile(StoredPath());
  EXPECT_TRUE(theme_->Ready());
}

TEST_F(ThemeComponent, ControlsDrawTheThemeOnceItIsReady) {
  frame_->setClientSize(200, 100);
  button_->setGeometry(10, 10, 80, 24);
  const QImage before = frame_->grab().toImage();
  // Before any theme is loaded, the button resolves to DeepBlue's colours.
  EXPECT_EQ(button_->colors().buttonFont, skin::ColorsOf(skin::TsuiUIStyle::DeepBlue).buttonFont);

  WriteWholeFile(program_.File("OneOrange.ssk"), tw::Theme(tw::OrangeEntries()));
  theme_->SetThemeFile(StoredPath());
  ASSERT_TRUE(theme_->Ready());
  // No setUIStyle call is made here: once the attached theme becomes ready, the button resolves to
  // FromThemeFile and uses the theme's colours.
  EXPECT_EQ(button_->resolvedStyle(), skin::TsuiUIStyle::FromThemeFile);
  EXPECT_EQ(button_->colors().buttonFont, QColor(QRgb(0x5c2a00)));
  const QImage after = frame_->grab().toImage();
  // Pixel (100, 15) lies in the title bar and pixel (150, 80) lies in the client area of the
  // 200-by-100 frame.
  EXPECT_EQ(after.pixelColor(100, 15), QColor(QRgb(tw::kOrangeTitle)));  // title bar
  EXPECT_EQ(after.pixelColor(150, 80), OrangeForm());                    // client area
  EXPECT_NE(before.pixelColor(150, 80), after.pixelColor(150, 80));
}

TEST_F(ThemeComponent, PasswordOpensAnEncryptedTheme) {
  tw::ZipOptions locked;
  locked.password = "orange";
  WriteWholeFile(program_.File("OneOrange.ssk"), tw::Theme(tw::OrangeEntries(), locked));
  theme_->SetThemeFile(StoredPath());
  // The encrypted file is found and recorded in ThemeFile, but the theme is not ready until a
  // password opens it.
  EXPECT_FALSE(theme_->Ready());
  EXPECT_EQ(theme_->ThemeFile().toStdString(), program_.File("OneOrange.ssk"));
  theme_->setPassword("lemon");
  EXPECT_FALSE(theme_->Ready());
  // Setting the right password loads the theme that was already found, without another
  // SetThemeFile call, and the frame's colours follow.
  theme_->setPassword("orange");
  EXPECT_TRUE(theme_->Ready());
  EXPECT_EQ(frame_->colors().form, OrangeForm());
  EXPECT_TRUE(TemporaryFolderEmpty());
}

TEST_F(ThemeComponent, UnreadableFilesFailQuietlyAndKeepAnEarlierTheme) {
  std::string damaged = tw::Theme(tw::OrangeEntries());
  // One byte of the zipped theme is flipped, making the archive unreadable.
  damaged[45] = static_cast<char>(damaged[45] ^ 0x55);
  std::string loop = tw::SkinData(tw::OrangeEntries());
  // The fourth record's link, at offset 73, is pointed back at the first record, so the chain
  // loops.
  tw::Put32(&loop, tw::RecordOffset(3) + 73, tw::kFirstRecord);
  const std::string bad[] = {damaged, tw::Zip(loop), "PK not really", ""};
  for (const std::string& b : bad) {
    WriteWholeFile(program_.File("OneOrange.ssk"), b);
    // A fresh theme is made for each bad file, so the expected 0 form colour shows that a failed
    // load leaves a theme unready and empty.
    skin::TsuiFileTheme fresh(frame_.get());
    fresh.setProgramFolder(QString::fromStdString(program_.path()));
    fresh.SetThemeFile(StoredPath());
    EXPECT_FALSE(fresh.Ready());
    EXPECT_EQ(fresh.GetColor(skin::kFormColor), 0);
  }
  EXPECT_TRUE(TemporaryFolderEmpty());

  const std::string good = program_.File("good.ssk");
  WriteWholeFile(good, tw::Theme(tw::OrangeEntries()));
  theme_->SetThemeFile(QString::fromStdString(good));
  ASSERT_TRUE(theme_->Ready());
  // When a theme has already loaded the good file, a later lookup that finds only a bad file
  // leaves the good file, its readiness and the frame's colours unchanged.
  for (const std::string& b : bad) {
    WriteWholeFile(program_.File("OneOrange.ssk"), b);
    theme_->SetThemeFile(StoredPath());
    EXPECT_TRUE(theme_->Ready());
    EXPECT_EQ(theme_->ThemeFile().toStdString(), good);
    EXPECT_EQ(frame_->colors().form, OrangeForm());
  }
  // Nothing found anywhere changes nothing either.
  std::filesystem::remove(program_.File("OneOrange.ssk"));
  theme_->SetThemeFile(StoredPath());
  EXPECT_EQ(theme_->ThemeFile().toStdString(), good);
  EXPECT_TRUE(theme_->Ready());
}

// ResolveStyle turns FromThemeFile into DeepBlue when there is no theme or the theme is not ready,
// and returns any explicit look unchanged. The five looks must differ pairwise in both their
// title-top and form colours.
TEST(SkinStyle, ResolveStyleAndTheFiveLooks) {
  skin::TsuiFileTheme unloaded(nullptr);
  using S = skin::TsuiUIStyle;
  EXPECT_EQ(skin::ResolveStyle(nullptr, S::FromThemeFile), S::DeepBlue);
  EXPECT_EQ(skin::ResolveStyle(&unloaded, S::FromThemeFile), S::DeepBlue);
  EXPECT_EQ(skin::ResolveStyle(nullptr, S::WinXP), S::WinXP);
  EXPECT_EQ(skin::ResolveStyle(&unloaded, S::Protein), S::Protein);
  const S looks[] = {S::MacOS, S::WinXP, S::DeepBlue, S::Protein, S::BlueGlass};
  for (S a : looks)
    for (S b : looks)
      if (a != b) {
        EXPECT_NE(skin::ColorsOf(a).titleTop, skin::ColorsOf(b).titleTop);
        EXPECT_NE(skin::ColorsOf(a).form, skin::ColorsOf(b).form);
      }
  // This pins BlueGlass's enum value at 5.
  EXPECT_EQ(static_cast<int>(S::BlueGlass), 5);
}

// Within a ThemeLookupOnce scope, the first search's outcome is reused by every theme created
// later, whether that search found the file or not. The second block shows that a found file is
// still used after it is deleted. Once the scope ends, a new theme searches again and finds that
// the file is gone.
TEST_F(ThemeComponent, TheWindowsOfOneStartUpLookForTheFileOnce) {
  const std::string file = program_.File("OneOrange.ssk");
  auto window = [this] {
    // Each call creates a new theme with the frame passed to its constructor and looks up the
    // stored path, so every window searches under the same conditions.
    auto* theme = new skin::TsuiFileTheme(frame_.get());
    theme->setProgramFolder(QString::fromStdString(program_.path()));
    theme->SetThemeFile(StoredPath());
    return theme;
  };
  {
    skin::ThemeLookupOnce startUp;
    EXPECT_FALSE(window()->Ready());
    WriteWholeFile(file, tw::Theme(tw::OrangeEntries()));
    EXPECT_FALSE(window()->Ready()) << "looked for again";
  }
  {
    skin::ThemeLookupOnce startUp;
    const skin::TsuiFileTheme* first = window();
    ASSERT_TRUE(first->Ready());
    std::filesystem::remove(file);
    const skin::TsuiFileTheme* second = window();
    EXPECT_TRUE(second->Ready()) << "looked for again";
    EXPECT_EQ(second->ThemeFile().toStdString(), first->ThemeFile().toStdString());
    EXPECT_EQ(second->GetColor(skin::kFormColor), 0xe0f1ff);
  }
  EXPECT_FALSE(window()->Ready()) << "what one start-up found outlived it";
}

}  // namespace
