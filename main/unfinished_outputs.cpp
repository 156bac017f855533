#include "main/unfinished_outputs.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <sstream>

#include "platform/files.h"

namespace quorbit {

namespace {

constexpr size_t kRecordLimit = 1 << 20;

struct Seen {
  unsigned long long device = 0, inode = 0;
  long long born = 0, bornNanoseconds = 0;
};

// The regular file at path (links not followed); false when there is none.
bool Look(const std::string& path, Seen* seen) {
  struct statx st;
  if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO | STATX_BTIME,
            &st) != 0 ||
      !S_ISREG(st.stx_mode))
    return false;
  seen->device = makedev(st.stx_dev_major, st.stx_dev_minor);
  seen->inode = st.stx_ino;
  if (st.stx_mask & STATX_BTIME) {
    seen->born = st.stx_btime.tv_sec;
    seen->bornNanoseconds = st.stx_btime.tv_nsec;
  }
  return true;
}

std::string Canonical(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return {};
  std::string result(resolved);
  free(resolved);
  return result;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

}  // namespace

// A line: "<device> <inode> <born> <nanoseconds> <path>"; one that does not read so is skipped.
void UnfinishedOutputs::Load(const std::string& recordPath) {
  items_.clear();
  std::string contents;
  if (!platform::ReadRegularFile(recordPath, kRecordLimit, &contents, nullptr)) return;
  std::istringstream in(contents);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Item item;
    if (!(fields >> item.device >> item.inode >> item.born >> item.bornNanoseconds) ||
        fields.get() != ' ')
      continue;
    std::getline(fields, item.path);
    if (item.path.empty()) continue;
    // Where the folder is not there (its disk away), the entry is kept for when it is back.
    Seen now;
    if (platform::IsFolder(FolderOf(item.path)) &&
        (!Look(item.path, &now) || now.inode != item.inode))
      continue;
    items_.push_back(std::move(item));
  }
  // Nothing left to know: the record goes. Only its own name is removed, whatever it is.
  if (items_.empty()) ::unlink(recordPath.c_str());
}

bool UnfinishedOutputs::MayBeUnfinished(const std::string& output) const {
  if (items_.empty()) return false;
  Seen now;
  if (!Look(output, &now)) return false;
  std::string canonical;
  for (const Item& i : items_) {
    if (i.inode != now.inode) continue;
    if (i.born != 0 && now.born != 0 &&
        (i.born != now.born || i.bornNanoseconds != now.bornNanoseconds))
      continue;
    if (i.device == now.device) return true;
    if (canonical.empty()) canonical = Canonical(output);
    if (!canonical.empty() && Canonical(i.path) == canonical) return true;
  }
  return false;
}

}  // namespace quorbit
