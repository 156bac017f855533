#include "main/unfinished_outputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace quorbit {

bool UnfinishedOutputs::IdentityOf(const std::string& path, Identity* identity) {
  struct statx st;
  if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO | STATX_BTIME,
            &st) != 0 ||
      !S_ISREG(st.stx_mode))
    return false;
  identity->device = makedev(st.stx_dev_major, st.stx_dev_minor);
  identity->inode = st.stx_ino;
  const bool born = (st.stx_mask & STATX_BTIME) != 0;
  identity->born = born ? st.stx_btime.tv_sec : 0;
  identity->bornNanoseconds = born ? st.stx_btime.tv_nsec : 0;
  return true;
}

// The record: one line per output, "<device> <inode> <born> <nanoseconds> <path>". Output paths
// never hold a line break (such names are refused before any job), so a line is one whole entry; a
// line that does not read as one is skipped.
void UnfinishedOutputs::SetPath(const std::string& recordPath) {
  recordPath_ = recordPath;
  items_.clear();
  std::ifstream in(recordPath_);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Item item;
    Identity& id = item.identity;
    if (!(fields >> id.device >> id.inode >> id.born >> id.bornNanoseconds) || fields.get() != ' ')
      continue;
    std::getline(fields, item.path);
    if (!item.path.empty()) items_.push_back(std::move(item));
  }
}

void UnfinishedOutputs::Started(const std::string& output) {
  Item item;
  item.path = output;
  if (!IdentityOf(output, &item.identity)) return;
  items_.erase(
      std::remove_if(items_.begin(), items_.end(), [&](const Item& i) { return i.path == output; }),
      items_.end());
  items_.push_back(item);
  Save();
}

void UnfinishedOutputs::Ended(const std::string& output) {
  const size_t before = items_.size();
  items_.erase(
      std::remove_if(items_.begin(), items_.end(), [&](const Item& i) { return i.path == output; }),
      items_.end());
  if (items_.size() != before) Save();
}

bool UnfinishedOutputs::IsUnfinished(const std::string& output) const {
  Identity now;
  if (!IdentityOf(output, &now)) return false;
  return std::any_of(items_.begin(), items_.end(),
                     [&](const Item& i) { return i.path == output && i.identity == now; });
}

void UnfinishedOutputs::Save() {
  items_.erase(std::remove_if(items_.begin(), items_.end(),
                              [](const Item& i) {
                                Identity now;
                                return !IdentityOf(i.path, &now) || !(now == i.identity);
                              }),
               items_.end());
  if (recordPath_.empty()) return;
  // A temporary beside it, then one rename: a kill between two writes leaves the old record
  // or the new one, never half of one. Not synced: it guards against the programs ending,
  // not the machine.
  const std::string temporary = recordPath_ + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    for (const Item& i : items_)
      out << i.identity.device << ' ' << i.identity.inode << ' ' << i.identity.born << ' '
          << i.identity.bornNanoseconds << ' ' << i.path << '\n';
    out.flush();
    if (!out) {
      std::remove(temporary.c_str());
      return;
    }
  }
  if (std::rename(temporary.c_str(), recordPath_.c_str()) != 0) std::remove(temporary.c_str());
}

}  // namespace quorbit
