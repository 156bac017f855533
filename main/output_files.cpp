#include "main/output_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "main/own_file.h"

namespace quorbit {

namespace {

const char kTemporaryMark[] = ".quorbit-";
const char kPartialMark[] = ".partial";
// Room left in a name of at most 255 bytes for the marks, the numbers and the extension.
constexpr size_t kStemRoom = 200;
// A temporary that changed this recently may still be written: by a program on another
// machine sharing the folder, whose pid means nothing here.
constexpr time_t kStaleAfterSeconds = 60;

struct OutputName {
  std::string folder;     // ending in '/', or empty
  std::string stem, ext;  // ext without its dot, empty when the name has none
};

OutputName Split(const std::string& output) {
  OutputName n;
  const size_t slash = output.rfind('/');
  n.folder = slash == std::string::npos ? std::string() : output.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? output : output.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) {
    n.stem = name;
  } else {
    n.stem = name.substr(0, dot);
    n.ext = name.substr(dot + 1);
  }
  return n;
}

// The stem cut to the room there is, never inside a character of several bytes.
std::string Shortened(std::string stem) {
  if (stem.size() <= kStemRoom) return stem;
  size_t end = kStemRoom;
  while (end > 0 && (static_cast<unsigned char>(stem[end]) & 0xC0) == 0x80) --end;
  stem.resize(end);
  return stem;
}

// The plain reason for a failure to make or name a file in the output folder, by errno.
std::string OutputFolderProblem(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return "the output folder cannot be written";
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    case ENOENT:
    case ENOTDIR:
      return "the output folder does not exist";
    case ENAMETOOLONG:
      return "the output file's name is too long for its folder";
    default:
      return std::string("the output file cannot be made: ") + std::strerror(error);
  }
}

std::string WithExt(const std::string& base, const std::string& ext) {
  return ext.empty() ? base : base + "." + ext;
}

bool AllDigits(const std::string& s) {
  if (s.empty() || s.size() > 10) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

enum class Moved { kDone, kTaken, kFailed };

// Renames from to to unless a file stands at to. File systems that cannot do that in one
// step get a hard link (which fails on a taken name) and, lacking links too (vfat), a look
// before the rename.
Moved RenameNoReplace(const std::string& from, const std::string& to, int* error) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return Moved::kDone;
  if (errno == EEXIST) return Moved::kTaken;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
    *error = errno;
    return Moved::kFailed;
  }
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return Moved::kDone;
  }
  if (errno == EEXIST) return Moved::kTaken;
  if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK) {
    *error = errno;
    return Moved::kFailed;
  }
  struct stat st {};
  if (lstat(to.c_str(), &st) == 0) return Moved::kTaken;
  if (errno != ENOENT) {
    *error = errno;
    return Moved::kFailed;
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return Moved::kDone;
  *error = errno;
  return Moved::kFailed;
}

}  // namespace

std::string TemporaryOutputPath(const std::string& output, pid_t pid, int n) {
  const OutputName o = Split(output);
  return WithExt(o.folder + "." + Shortened(o.stem) + kTemporaryMark + std::to_string(pid) + "-" +
                     std::to_string(n),
                 o.ext);
}

bool IsTemporaryOutputName(const std::string& name, pid_t* pid) {
  // .<stem>.quorbit-<pid>-<n>[.<ext>]
  if (name.size() < 2 || name[0] != '.') return false;
  const size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string::npos || mark == 0) return false;
  std::string rest = name.substr(mark + sizeof kTemporaryMark - 1);
  const size_t dot = rest.find('.');
  if (dot != std::string::npos) {
    const std::string ext = rest.substr(dot + 1);
    if (ext.empty() || ext.size() > 8) return false;
    for (char c : ext)
      if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    rest.resize(dot);
  }
  const size_t dash = rest.find('-');
  if (dash == std::string::npos) return false;
  const std::string pidText = rest.substr(0, dash), n = rest.substr(dash + 1);
  if (!AllDigits(pidText) || !AllDigits(n)) return false;
  const long long value = std::stoll(pidText);
  if (value <= 0 || value > 0x7fffffff) return false;
  *pid = static_cast<pid_t>(value);
  return true;
}

bool MakeTemporaryOutput(const std::string& output, std::string* temporary, std::string* why) {
  // A name taken (by a temporary of an earlier run of the same pid, say) is left alone.
  for (int n = 1; n <= 100; ++n) {
    const std::string path = TemporaryOutputPath(output, getpid(), n);
    std::string error;
    if (CreateOwnFile(path, 0644, &error)) {
      *temporary = path;
      return true;
    }
    if (errno != EEXIST) {
      *why = OutputFolderProblem(errno);
      return false;
    }
  }
  *why = OutputFolderProblem(EEXIST);
  return false;
}

bool PutOutputInPlace(const std::string& temporary, const std::string& output, bool replace,
                      std::string* why) {
  if (replace) {
    if (::rename(temporary.c_str(), output.c_str()) == 0) return true;
    *why = OutputFolderProblem(errno);
    return false;
  }
  int error = 0;
  switch (RenameNoReplace(temporary, output, &error)) {
    case Moved::kDone:
      return true;
    case Moved::kTaken:
      *why = "a file of this name was made while it converted, and it was left as it is";
      return false;
    case Moved::kFailed:
      break;
  }
  *why = OutputFolderProblem(error);
  return false;
}

bool KeepPartialOutput(const std::string& temporary, const std::string& output,
                       std::string* keptAs) {
  const OutputName o = Split(output);
  const std::string base = o.folder + Shortened(o.stem) + kPartialMark;
  for (int n = 1; n <= 100; ++n) {
    const std::string name = WithExt(n == 1 ? base : base + "-" + std::to_string(n), o.ext);
    int error = 0;
    switch (RenameNoReplace(temporary, name, &error)) {
      case Moved::kDone:
        *keptAs = name;
        return true;
      case Moved::kTaken:
        continue;
      case Moved::kFailed:
        return false;
    }
  }
  return false;
}

void RemoveStaleTemporaries(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  const int dirFd = dirfd(dir);
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(dir)) {
    pid_t pid = 0;
    if (!IsTemporaryOutputName(entry->d_name, &pid) || pid == getpid()) continue;
    // A pid some process has may be the program still writing it.
    if (kill(pid, 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    if (fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != geteuid() || now - st.st_mtime < kStaleAfterSeconds)
      continue;
    unlinkat(dirFd, entry->d_name, 0);
  }
  closedir(dir);
}

}  // namespace quorbit
