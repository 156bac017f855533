// Paths from their text back to their bytes: names that are not UTF-8 are found again by
// the text they show, when that text is theirs alone.
#include <filesystem>

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include "main/local_path.h"
#include "test_support.h"

namespace {

using quorbit::LocalFileOfUrl;
using quorbit::LocalPath;
using quorbit::UrlOfLocalPath;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

QString Shown(const std::string& bytes) {
  return QFile::decodeName(QByteArray::fromStdString(bytes));
}

TEST(LocalPath, FindsTheBytesBehindTheTextWhenOnlyOneEntryShowsIt) {
  TempDir dir;
  const std::string latin = dir.File("caf\xe9");
  std::filesystem::create_directory(latin);
  WriteWholeFile(latin + "/clip \xff.flv", "");
  // Two names that show as the same text: neither can be told.
  WriteWholeFile(dir.File("twin\xfe.flv"), "");
  WriteWholeFile(dir.File("twin\xfd.flv"), "");
  struct Case {
    const char* name;
    QString text;
    std::string bytes;
  };
  const Case cases[] = {
      {"plain UTF-8", Shown(dir.File("gr\xc3\xbc\xc3\x9f.flv")),
       dir.File("gr\xc3\xbc\xc3\x9f.flv")},
      {"bad bytes in the folder and the name", Shown(latin + "/clip \xff.flv"),
       latin + "/clip \xff.flv"},
      {"a folder with a trailing slash", Shown(latin + "/"), latin + "/"},
      {"two entries show the same text", Shown(dir.File("twin\xfe.flv")),
       dir.File("twin\xef\xbf\xbd.flv")},
      {"nothing of that name", Shown(dir.File("gone\xff.flv")), dir.File("gone\xef\xbf\xbd.flv")},
      {"a relative path is left as it is", Shown("caf\xe9"), "caf\xef\xbf\xbd"},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalPath(c.text), c.bytes) << c.name;
}

// A folder or page handed to the desktop is named by its bytes: every byte that is not a
// letter, a digit, "-._~" or '/' travels as its escape, so that the opener finds the name on
// disk whatever its encoding, and nothing in it reads as a query or a fragment.
TEST(UrlOfLocalPath, EscapesEveryByteOfTheNameAndDecodesBackToIt) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* url;
  };
  const Case cases[] = {
      {"bytes that are not UTF-8, and a blank", "/tmp/bad\xff\xfename dir/",
       "file:///tmp/bad%FF%FEname%20dir/"},
      {"UTF-8", "/m\xc3\xbcsic/gr\xc3\xbc\xc3\x9f.html", "file:///m%C3%BCsic/gr%C3%BC%C3%9F.html"},
      {"what would end the path or start an escape", "/a#b?c%41&d'e\"f;g=h:i@j+k",
       "file:///a%23b%3Fc%2541%26d%27e%22f%3Bg%3Dh%3Ai%40j%2Bk"},
      {"the root", "/", "file:///"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QUrl url = UrlOfLocalPath(c.bytes);
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_EQ(url.toEncoded().toStdString(), c.url);
    EXPECT_EQ(LocalFileOfUrl(url), c.bytes);
    // Written down and read again, as the opener's command line carries it.
    EXPECT_EQ(LocalFileOfUrl(QUrl::fromEncoded(url.toEncoded(), QUrl::StrictMode)), c.bytes);
  }
  // A relative path names the same file from the current folder.
  const std::string relative = "help \xff/index.html";
  EXPECT_EQ(LocalFileOfUrl(UrlOfLocalPath(relative)),
            (std::filesystem::current_path() / relative).string());
  EXPECT_TRUE(UrlOfLocalPath("").isEmpty());
}

}  // namespace
