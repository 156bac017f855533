/*
 * Checks where ProgramFilesFor and VideosFolder put the program's files. A copy in a folder the
 * user can write counts as portable and keeps its options, thumbnail and default output beside
 * itself. A copy the user cannot write counts as installed: options go under the XDG config
 * folder, the thumbnail into the system folder and output under the videos folder. InstalledView
 * produces the installed case by taking write access away, and the user-dirs tests drive
 * VideosFolder through HOME and XDG_CONFIG_HOME, which are set for the length of each test.
 */
#include "platform/program_files.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "hostile_files.h"
#include "test_support.h"

namespace {

using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

// ProgramFilesFor(app, "/sys/") as seen by a user who cannot write app: as root, in a child
// that has become nobody (root can write anywhere); otherwise with app made read-only.
std::string InstalledView(const std::string& app) {
  // Joins the four fields into one string, so the forked child can send its whole answer through a
  // pipe and the parent can compare it in one EXPECT.
  auto describe = [](const platform::ProgramFiles& f) {
    return std::string(f.installed ? "installed" : "portable") + "|" + f.options + "|" +
           f.thumbnail + "|" + f.defaultOutput;
  };
  if (geteuid() != 0) {
    // Mode 0555 takes write access from the owner as well, and 0755 is put back before returning
    // so later steps can write in the folder again.
    chmod(app.c_str(), 0555);
    const std::string seen = describe(platform::ProgramFilesFor(app + "/", "/sys/"));
    chmod(app.c_str(), 0755);
    return seen;
  }
  int fds[2];
  // Without a pipe, the result is a string that never equals an expected view, so the test fails
  // instead of going on.
  if (pipe(fds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    // The group is dropped before the user, because once root is given up setgid is no longer
    // permitted; exit status 2 marks a failed drop.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    const std::string seen = describe(platform::ProgramFilesFor(app + "/", "/sys/"));
    const ssize_t written = write(fds[1], seen.data(), seen.size());
    // Exits 0 only when the whole view went into the pipe, so a short write reaches the parent as
    // "child failed".
    _exit(written == static_cast<ssize_t>(seen.size()) ? 0 : 1);
  }
  // The parent closes its write end so that read sees end of file once the child exits; with it
  // still open, the loop below would never end.
  close(fds[1]);
  std::string seen;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Any non-zero exit, including 2 from a failed id drop, or death by a signal gives "child
  // failed".
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seen : "child failed";
}

TEST(ProgramFiles, PortableCopyKeepsEverythingBesideItself) {
  TempDir app;
  // A fresh TempDir is writable by the test's user, so this copy counts as portable.
  const platform::ProgramFiles files = platform::ProgramFilesFor(app.path() + "/", "/sys/");
  EXPECT_FALSE(files.installed);
  EXPECT_EQ(files.options, app.File("options.ini"));
  EXPECT_EQ(files.thumbnail, app.File("thumb.jpg"));
  EXPECT_EQ(files.defaultOutput, app.File("OutputVideos"));
}

TEST(ProgramFiles, InstalledCopyUsesTheUsersPlaces) {
  TempDir app, home;
  chmod(app.path().c_str(), 0755);
  chmod(home.path().c_str(), 0755);  // nobody reads user-dirs.dirs in it as root runs this
  ScopedEnv homeEnv("HOME", home.path());
  // With XDG_CONFIG_HOME unset, options go under HOME/.config; once it is set below, they move
  // under it, while the videos folder stays HOME/Videos because no user-dirs.dirs exists in either
  // place.
  ScopedEnv noConfig("XDG_CONFIG_HOME", std::nullopt);
  EXPECT_EQ(InstalledView(app.path()), "installed|" + home.File(".config/quorbit/options.ini") +
                                           "|/sys/thumb.jpg|" + home.File("Videos/OutputVideos"));
  ScopedEnv config("XDG_CONFIG_HOME", home.File("cfg"));
  EXPECT_EQ(InstalledView(app.path()), "installed|" + home.File("cfg/quorbit/options.ini") +
                                           "|/sys/thumb.jpg|" + home.File("Videos/OutputVideos"));
}

// The videos folder from the user's user-dirs.dirs, as the desktop writes it.
TEST(ProgramFiles, VideosFolderFollowsUserDirs) {
  TempDir home;
  ScopedEnv homeEnv("HOME", home.path());
  ScopedEnv config("XDG_CONFIG_HOME", home.File("cfg"));
  mkdir(home.File("cfg").c_str(), 0700);
  // Each case rewrites or removes cfg/user-dirs.dirs, so VideosFolder has to read the file afresh
  // on every call for the cases to pass.
  const struct {
    const char* name;
    std::string contents;
    std::string folder;
  } cases[] = {
      {"no file", "", home.File("Videos")},
      {"under HOME", "# comment\nXDG_MUSIC_DIR=\"$HOME/M\"\nXDG_VIDEOS_DIR=\"$HOME/Filme\"\n",
       home.File("Filme")},
      {"absolute, trailing slash", "  XDG_VIDEOS_DIR=\"/data/clips/\"\n", "/data/clips"},
      {"relative is ignored", "XDG_VIDEOS_DIR=\"clips\"\n", home.File("Videos")},
      {"unterminated is ignored", "XDG_VIDEOS_DIR=\"$HOME/x\n", home.File("Videos")},
      {"commented out", "#XDG_VIDEOS_DIR=\"/data/v\"\n", home.File("Videos")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty contents value means the file is absent, so the file left by the previous case is
    // unlinked.
    if (c.contents.empty())
      unlink(home.File("cfg/user-dirs.dirs").c_str());
    else
      WriteWholeFile(home.File("cfg/user-dirs.dirs"), c.contents);
    EXPECT_EQ(platform::VideosFolder(), c.folder);
  }
}

// A user-dirs.dirs that is not a regular file is passed over at once (the start of an installed
// copy never waits on a named pipe nor reads a device), and so is one longer than any such file.
TEST(ProgramFiles, UserDirsThatIsNotASmallFileReadsAsMissing) {
  using testing_support::Hostile;
  TempDir home;
  ScopedEnv homeEnv("HOME", home.path());
  ScopedEnv config("XDG_CONFIG_HOME", home.File("cfg"));
  mkdir(home.File("cfg").c_str(), 0700);
  const std::string path = home.File("cfg/user-dirs.dirs");
  // Each row pairs a name for the trace with a function that puts that kind of user-dirs.dirs at
  // path and returns false when it cannot.
  std::vector<std::pair<std::string, std::function<bool()>>> rows;
  for (const Hostile what : {Hostile::kNamedPipe, Hostile::kLinkToDevZero})
    rows.emplace_back(testing_support::NameOf(what),
                      [what, path] { return testing_support::Plant(what, path); });
  rows.emplace_back("longer than any", [path] {
    // A valid videos entry is followed by 1 MiB of '#', and that entry must still be passed over,
    // which leaves the HOME/Videos default.
    WriteWholeFile(path, "XDG_VIDEOS_DIR=\"/data/v\"\n" + std::string(1 << 20, '#') + "\n");
    return true;
  });
  for (const auto& [name, plant] : rows) {
    SCOPED_TRACE(name);
    // Clears whatever the previous row put in place, so every row starts from no file.
    std::filesystem::remove(path);
    ASSERT_TRUE(plant());
    // The call goes through ReturnedInTime, and the expected answer is the same HOME/Videos
    // default a missing file gives.
    EXPECT_EQ(testing_support::ReturnedInTime(platform::VideosFolder), home.File("Videos"));
  }
}

}  // namespace
