// The probe's picture file: made new before every probe, from a spare when there is one,
// and never through whatever someone else put at its name or at the spare's.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "main/own_file.h"
#include "test_support.h"

namespace {

using quorbit::ThumbnailFile;
using testing_support::ReadWholeFile;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

// What stands at a name: "missing", "link", "fifo", or a plain file's mode and size.
std::string Kind(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return "missing";
  if (S_ISLNK(st.st_mode)) return "link";
  if (S_ISFIFO(st.st_mode)) return "fifo";
  if (!S_ISREG(st.st_mode)) return "other";
  if (st.st_uid != geteuid()) return "someone else's";
  char text[64];
  std::snprintf(text, sizeof text, "file %o %lld", st.st_mode & 07777,
                static_cast<long long>(st.st_size));
  return text;
}

TEST(ThumbnailFile, EveryProbeGetsANewEmptyFileOfOurOwnWhateverStoodAtTheNames) {
  struct Case {
    const char* name;
    bool spare;  // PrepareSpare ran after the last probe started
    // Done after that, before MakeNew: dir is the folder, user the user's precious file.
    std::function<void(const TempDir& dir, const std::string& user)> meddle;
  };
  // Puts a link to the user's file in place of the given names.
  auto links = [](std::vector<std::string> names) {
    return [names](const TempDir& dir, const std::string& user) {
      for (const std::string& name : names) {
        unlink(dir.File(name).c_str());
        ASSERT_EQ(symlink(user.c_str(), dir.File(name).c_str()), 0);
      }
    };
  };
  const Case cases[] = {
      {"no spare", false, nullptr},
      {"spare", true, nullptr},
      {"link at the picture's name, no spare", false, links({"thumb.jpg"})},
      {"link at the picture's name, spare", true, links({"thumb.jpg"})},
      {"spare replaced by a link", true, links({"thumb.jpg.new"})},
      {"spare replaced by a link to a file linked at the picture's name too", true,
       links({"thumb.jpg.new", "thumb.jpg"})},
      {"spare removed", true,
       [](const TempDir& dir, const std::string&) { unlink(dir.File("thumb.jpg.new").c_str()); }},
      {"pipe at the picture's name, spare", true,
       [](const TempDir& dir, const std::string&) {
         unlink(dir.File("thumb.jpg").c_str());
         ASSERT_EQ(mkfifo(dir.File("thumb.jpg").c_str(), 0600), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string user = dir.File("precious.txt");
    WriteWholeFile(user, "the user's own");
    ThumbnailFile thumbnail(dir.File("thumb.jpg"));
    std::string why;
    ASSERT_TRUE(thumbnail.MakeNew(&why)) << why;
    WriteWholeFile(dir.File("thumb.jpg"), "the last probe's picture");  // as the encoder does
    if (c.spare) thumbnail.PrepareSpare();
    if (c.meddle) c.meddle(dir, user);

    ASSERT_TRUE(thumbnail.MakeNew(&why)) << why;
    EXPECT_EQ(Kind(dir.File("thumb.jpg")), "file 600 0");
    EXPECT_EQ(Kind(dir.File("thumb.jpg.new")), "missing");
    // The encoder's -y writes through the name: into our file, never the user's.
    WriteWholeFile(dir.File("thumb.jpg"), "picture");
    EXPECT_EQ(ReadWholeFile(user), "the user's own");
    thumbnail.ReleaseOld();
  }
}

TEST(ThumbnailFile, DiscardRemovesOnlyItsOwnSpare) {
  TempDir dir;
  {
    ThumbnailFile thumbnail(dir.File("thumb.jpg"));
    thumbnail.PrepareSpare();
    ASSERT_EQ(Kind(dir.File("thumb.jpg.new")), "file 600 0");
  }  // destroyed: discarded
  EXPECT_EQ(Kind(dir.File("thumb.jpg.new")), "missing");

  // A spare left by a program that crashed is made new; a file someone put at the spare's
  // name after ours stays where it is.
  WriteWholeFile(dir.File("thumb.jpg.new"), "left behind");
  ThumbnailFile thumbnail(dir.File("thumb.jpg"));
  thumbnail.PrepareSpare();
  EXPECT_EQ(Kind(dir.File("thumb.jpg.new")), "file 600 0");
  unlink(dir.File("thumb.jpg.new").c_str());
  WriteWholeFile(dir.File("thumb.jpg.new"), "someone else's");
  thumbnail.Discard();
  EXPECT_EQ(ReadWholeFile(dir.File("thumb.jpg.new")), "someone else's");
}

}  // namespace
