/*
 * Tests how the platform layer finds and prepares its folders and reports on file copies and
 * deletes. The program folder must equal QUORBIT_TEST_BIN_DIR. The system folder comes from
 * QUORBIT_SYSTEM_DIR or else from XDG_STATE_HOME or HOME. The windows folder comes from
 * QUORBIT_WINDOWS_DIR or else from XDG_DATA_HOME or HOME. Each test sets the variables it depends
 * on through ScopedEnv, with nullopt clearing one, and works inside its own TempDir. SystemFolder
 * is checked for the levels it creates and their modes, and SystemFolderProblem for the exact
 * sentence it gives when a folder cannot be used.
 */
#include "platform/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "test_support.h"

namespace {

using testing_support::ScopedEnv;
using testing_support::TempDir;

// Keeps only the owner, group and other permission bits, so a sticky, setuid or setgid bit does
// not affect the comparisons against 0700 or 0755.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

TEST(Folders, ProgramFolderIsThisTestsFolder) {
  // Compared as plain strings, so ProgramFolder must match the macro's exact form, including the
  // trailing slash that kFake in process_test relies on.
  EXPECT_EQ(platform::ProgramFolder(), QUORBIT_TEST_BIN_DIR);
}

TEST(Folders, SystemFolderFromEnvironmentIsCreatedPrivate) {
  TempDir dir;
  // Neither sys nor sys/nested exists yet, so SystemFolder must create both levels.
  ScopedEnv env("QUORBIT_SYSTEM_DIR", dir.File("sys/nested"));
  EXPECT_EQ(platform::SystemFolder(), dir.File("sys/nested") + "/");
  // Every level created gets mode 0700, not only the last one.
  EXPECT_EQ(ModeOf(dir.File("sys")), 0700u);
  EXPECT_EQ(ModeOf(dir.File("sys/nested")), 0700u);
  EXPECT_EQ(platform::SystemFolderProblem(), "");
  // A folder of ours that others may read but not write is used as it is.
  chmod(dir.File("sys/nested").c_str(), 0755);
  // 0755 passes because only write access for the group or others is refused, as the next test's
  // rows show, and the folder is not tightened back to 0700.
  EXPECT_EQ(platform::SystemFolderProblem(), "");
  EXPECT_EQ(ModeOf(dir.File("sys/nested")), 0755u);
}

// A system folder someone else can change is refused with a sentence naming it, and its mode
// is left as it was.
TEST(Folders, SystemFolderOthersCanChangeIsRefusedAndKeepsItsMode) {
  TempDir dir;
  mkdir(dir.File("theirs").c_str(), 0700);
  mkdir(dir.File("shared").c_str(), 0700);
  // The sticky bit does not save a world-writable folder; the later check masks with 07777 so that
  // bit must also survive unchanged.
  chmod(dir.File("shared").c_str(), 01777);
  mkdir(dir.File("group").c_str(), 0700);
  // Group write alone, with no write for others, is already enough to refuse.
  chmod(dir.File("group").c_str(), 0770);
  // The link points at theirs, a 0700 folder of ours, so it is refused for being a link and not
  // for its target; the last check shows the target's mode was not touched.
  symlink(dir.File("theirs").c_str(), dir.File("link").c_str());
  testing_support::WriteWholeFile(dir.File("file"), "");
  // Another user's folder: as root, one handed to nobody; otherwise root's own /usr.
  std::string foreign = "/usr";
  if (geteuid() == 0) {
    mkdir(dir.File("nobody").c_str(), 0755);
    ASSERT_EQ(chown(dir.File("nobody").c_str(), 65534, 65534), 0);
    foreign = dir.File("nobody");
  }
  struct Row {
    std::string folder;
    std::string why;
    mode_t mode;  // as it must stay (0: not checked)
  };
  const Row rows[] = {
      {dir.File("link"), "it is a symbolic link", 0},
      {dir.File("shared"), "other users can write to it", 01777},
      {dir.File("group"), "other users can write to it", 0770},
      {dir.File("file"), "it is not a folder", 0},
      {foreign, "it belongs to another user", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.folder);
    ScopedEnv env("QUORBIT_SYSTEM_DIR", row.folder);
    EXPECT_EQ(platform::SystemFolderProblem(),
              "The system folder " + row.folder + " cannot be used: " + row.why + ".");
    // Rows with 0 skip the mode check, since the test did not set the mode of the link, the plain
    // file or the foreign folder.
    if (row.mode != 0) {
      struct stat st {};
      stat(row.folder.c_str(), &st);
      EXPECT_EQ(st.st_mode & 07777, row.mode);
    }
  }
  EXPECT_EQ(ModeOf(dir.File("theirs")), 0700u);
}

TEST(Folders, PerUserDefaultsFollowXdgAndHome) {
  TempDir dir;
  // Both overrides are cleared so that the defaults derived from HOME and the XDG variables are
  // what get returned.
  ScopedEnv noSystem("QUORBIT_SYSTEM_DIR", std::nullopt);
  ScopedEnv noWindows("QUORBIT_WINDOWS_DIR", std::nullopt);
  ScopedEnv home("HOME", dir.File("home"));
  {
    // With both XDG variables unset, the system folder falls back to
    // HOME/.local/state/quorbit/system and the windows folder to HOME/.local/share/quorbit.
    ScopedEnv state("XDG_STATE_HOME", std::nullopt);
    ScopedEnv data("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(platform::SystemFolder(), dir.File("home/.local/state/quorbit/system/"));
    EXPECT_EQ(ModeOf(dir.File("home/.local/state/quorbit/system")), 0700u);
    EXPECT_EQ(platform::WindowsFolder(), dir.File("home/.local/share/quorbit/"));
  }
  // Set XDG variables replace the HOME-based bases, with quorbit appended to each, and system
  // appended under the state base.
  ScopedEnv state("XDG_STATE_HOME", dir.File("state"));
  ScopedEnv data("XDG_DATA_HOME", dir.File("data"));
  EXPECT_EQ(platform::SystemFolder(), dir.File("state/quorbit/system/"));
  EXPECT_EQ(platform::WindowsFolder(), dir.File("data/quorbit/"));
  // QUORBIT_WINDOWS_DIR wins over XDG_DATA_HOME and is used as given, with only the slash added.
  ScopedEnv windows("QUORBIT_WINDOWS_DIR", dir.File("win"));
  EXPECT_EQ(platform::WindowsFolder(), dir.File("win/"));
}

TEST(Files, DeleteAndCopyReportFailureWithoutThrowing) {
  TempDir dir;
  testing_support::WriteWholeFile(dir.File("a"), "first");
  testing_support::WriteWholeFile(dir.File("b"), "second, longer");
  // b starts longer than a, so reading back exactly first shows that the copy replaces b's
  // contents rather than writing over its start.
  EXPECT_TRUE(platform::CopyFile(dir.File("a"), dir.File("b")));
  EXPECT_EQ(testing_support::ReadWholeFile(dir.File("b")), "first");
  // A missing source gives false instead of an exception.
  EXPECT_FALSE(platform::CopyFile(dir.File("missing"), dir.File("c")));
  EXPECT_TRUE(platform::DeleteFile(dir.File("a")));
  // A second delete of the same file reports false.
  EXPECT_FALSE(platform::DeleteFile(dir.File("a")));
  std::filesystem::create_directory(dir.File("d"));
  EXPECT_FALSE(platform::DeleteFile(dir.File("d")));  // a folder is not deleted as a file
}

}  // namespace
