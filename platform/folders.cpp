/*
 * Works out the per-user folders from the environment, the password database and /proc. It also
 * checks that the system folder is private before it is used. HomeFolder feeds XdgFolder, which
 * feeds the system and theme folder paths. SystemFolder creates its folder without reporting
 * anything, and SystemFolderProblem repeats the same check to produce a sentence for the user.
 */
#include "platform/folders.h"

#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {
namespace {

std::string EnvOr(const char* name) {
  const char* value = getenv(name);
  // A variable set to an empty value counts as unset.
  return value && *value ? std::string(value) : std::string();
}

}  // namespace

std::string HomeFolder() {
  std::string home = EnvOr("HOME");
  if (home.empty()) {
    if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir ? pw->pw_dir : "";
  }
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  return home;
}

std::string XdgFolder(const char* xdgVariable, const char* fallback) {
  std::string base = EnvOr(xdgVariable);
  // A relative value such as "state" is ignored, and the fallback under home is used instead.
  if (base.empty() || base[0] != '/') base = HomeFolder() + "/" + fallback;
  return base;
}

std::string WithTrailingSlash(const std::string& text) {
  if (text.empty() || text.back() == '/') return text;
  return text + "/";
}

bool EnsurePrivateFolder(const std::string& path, std::string* problem) {
  auto fail = [problem](std::string why) {
    if (problem) *problem = std::move(why);
    return false;
  };
  if (path.empty()) return fail("it has no name");
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return fail(std::string("it cannot be examined: ") + strerror(errno));
    // Create the missing parents first, one level at a time; existing ones are left as they
    // are.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
      // The search starts at index 1 to skip the root, so "/a/b/c" tries "/a" and then "/a/b".
      // Each failure here is ignored, because the final mkdir and lstat decide the outcome.
      mkdir(path.substr(0, slash).c_str(), 0700);
    }
    // EEXIST is accepted, since something may appear at the name after the first lstat. The second
    // lstat then checks what stands there.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
      return fail(std::string("it cannot be created: ") + strerror(errno));
    if (lstat(path.c_str(), &st) != 0)
      return fail(std::string("it cannot be examined: ") + strerror(errno));
  }
  // Whoever can replace what is in the folder can make us run their program: a link could
  // lead anywhere, and another user's or a shared folder is theirs to change.
  if (S_ISLNK(st.st_mode)) return fail("it is a symbolic link");
  if (!S_ISDIR(st.st_mode)) return fail("it is not a folder");
  if (st.st_uid != geteuid()) return fail("it belongs to another user");
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return fail("other users can write to it");
  return true;
}

std::string ProgramFolder() {
  char buffer[PATH_MAX + 1];
  ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
  // readlink does not NUL-terminate, so n is used as the length.
  if (n <= 0) return "";
  std::string exe(buffer, static_cast<size_t>(n));
  size_t slash = exe.rfind('/');
  // The slash is kept, so "/opt/q/bin/quorbit" gives "/opt/q/bin/".
  return slash == std::string::npos ? "" : exe.substr(0, slash + 1);
}

namespace {

std::string SystemFolderPath() {
  std::string folder = EnvOr("QUORBIT_SYSTEM_DIR");
  if (folder.empty()) folder = XdgFolder("XDG_STATE_HOME", ".local/state") + "/quorbit/system";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

std::string SystemFolder() {
  const std::string folder = SystemFolderPath();
  // The result is ignored here; SystemFolderProblem is the one that reports whether the folder may
  // be used.
  EnsurePrivateFolder(folder);
  return WithTrailingSlash(folder);
}

std::string SystemFolderProblem() {
  const std::string folder = SystemFolderPath();
  std::string why;
  if (EnsurePrivateFolder(folder, &why)) return "";
  // The phrase from EnsurePrivateFolder completes the sentence, as in "...cannot be used: it is a
  // symbolic link."
  return "The system folder " + folder + " cannot be used: " + why + ".";
}

std::string WindowsFolder() {
  std::string folder = EnvOr("QUORBIT_WINDOWS_DIR");
  if (folder.empty()) folder = XdgFolder("XDG_DATA_HOME", ".local/share") + "/quorbit";
  return WithTrailingSlash(folder);
}

}  // namespace platform
