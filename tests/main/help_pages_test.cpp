// Finding the help pages: beside the programs of a portable copy first, then where an
// installed copy keeps them, and nothing rather than a page that is not there.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "main/help_pages.h"
#include "test_support.h"

namespace {

using quorbit::HelpPagePath;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

// What stands at a page's name in one of the two places.
enum class At { kNothing, kPage, kFolder, kLinkToPage, kBrokenLink };

void Plant(const std::string& folder, const std::string& page, At what) {
  ASSERT_EQ(mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST, true) << folder;
  const std::string path = folder + "/" + page;
  switch (what) {
    case At::kNothing:
      return;
    case At::kPage:
      WriteWholeFile(path, "<!DOCTYPE html>");
      return;
    case At::kFolder:
      ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << path;
      return;
    case At::kLinkToPage:
      WriteWholeFile(folder + "/real-" + page, "<!DOCTYPE html>");
      ASSERT_EQ(symlink(("real-" + page).c_str(), path.c_str()), 0) << path;
      return;
    case At::kBrokenLink:
      ASSERT_EQ(symlink("gone.html", path.c_str()), 0) << path;
      return;
  }
}

TEST(HelpPages, PortableCopyFirstThenInstalledThenNothing) {
  enum class Found { kPortable, kInstalled, kNone };
  struct Case {
    const char* name;
    At portable;   // at <appFolder>/help/<page>
    At installed;  // at <installed folder>/<page>
    Found found;
  };
  const Case cases[] = {
      {"portable only", At::kPage, At::kNothing, Found::kPortable},
      {"installed only", At::kNothing, At::kPage, Found::kInstalled},
      {"both: the copy's own pages win", At::kPage, At::kPage, Found::kPortable},
      {"neither", At::kNothing, At::kNothing, Found::kNone},
      {"a folder at the portable page's name", At::kFolder, At::kPage, Found::kInstalled},
      {"folders at both names", At::kFolder, At::kFolder, Found::kNone},
      {"portable page is a link to a page", At::kLinkToPage, At::kNothing, Found::kPortable},
      {"portable page is a broken link", At::kBrokenLink, At::kPage, Found::kInstalled},
      {"installed page is a broken link", At::kNothing, At::kBrokenLink, Found::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string app = dir.File("app") + "/";
    const std::string installed = dir.File("html") + "/";
    ASSERT_EQ(mkdir(app.c_str(), 0755), 0);
    Plant(app + "help", "download.html", c.portable);
    Plant(dir.File("html"), "download.html", c.installed);
    // Another page beside it changes nothing: each page is looked for by itself.
    Plant(app + "help", "index.html", At::kPage);
    const std::string expected = c.found == Found::kPortable    ? app + "help/download.html"
                                 : c.found == Found::kInstalled ? installed + "download.html"
                                                                : "";
    EXPECT_EQ(HelpPagePath(app, "download.html", installed), expected);
    // The program folder as the system names it, with or without its trailing '/'.
    EXPECT_EQ(HelpPagePath(dir.File("app"), "download.html", dir.File("html")), expected);
  }
}

TEST(HelpPages, NoPageNameOrNoProgramFolderFindsNoPortableCopy) {
  TempDir dir;
  const std::string app = dir.File("app") + "/";
  ASSERT_EQ(mkdir(app.c_str(), 0755), 0);
  Plant(app + "help", "index.html", At::kPage);
  Plant(dir.File("html"), "index.html", At::kPage);
  // No page: the help folders themselves are no page.
  EXPECT_EQ(HelpPagePath(app, "", dir.File("html")), "");
  // A program folder that is not known: not the current folder's help/, the installed page.
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  Plant(dir.File("help"), "index.html", At::kPage);
  EXPECT_EQ(HelpPagePath("", "index.html", dir.File("html")), dir.File("html") + "/index.html");
  EXPECT_EQ(HelpPagePath("", "index.html", ""), "");
  ASSERT_EQ(chdir("/"), 0);
}

// The build puts the pages beside its programs, so that a build finds its own help, and the
// pages the window opens are among them.
TEST(HelpPages, TheBuildsProgramFolderHoldsThePagesTheWindowOpens) {
  for (const char* page : {quorbit::kHelpStartPage, quorbit::kHelpDownloadPage}) {
    SCOPED_TRACE(page);
    EXPECT_EQ(HelpPagePath(QUORBIT_APP_DIR, page), std::string(QUORBIT_APP_DIR) + "help/" + page);
  }
}

}  // namespace
