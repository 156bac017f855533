// The record of unfinished outputs that earlier versions kept ("unfinished.list" in the system
// folder): outputs whose conversion started at their own name and never reported its end.
// Conversions write under a temporary name and add nothing to it; it is only read, so that
// an output it names is never taken for a finished one. It cannot say for certain that a file
// is that output (file systems without birth times or stable inode numbers, a disk mounted
// elsewhere), so it never decides that a file may go: a match only means "may be unfinished".
#pragma once

#include <string>
#include <vector>

namespace quorbit {

class UnfinishedOutputs {
 public:
  // Reads the record at recordPath (a regular file of at most 1 MiB; anything else is left
  // alone and read as empty). Entries whose file is no longer there are forgotten, and a
  // record left with none is removed.
  void Load(const std::string& recordPath);

  // The file at output may be one the record names: the same file (device and inode, birth
  // time where both are known), or the same inode and birth time at the same place reached
  // by another name or another device.
  bool MayBeUnfinished(const std::string& output) const;

 private:
  struct Item {
    unsigned long long device = 0, inode = 0;
    long long born = 0, bornNanoseconds = 0;  // 0 where unknown
    std::string path;
  };
  std::vector<Item> items_;
};

}  // namespace quorbit
