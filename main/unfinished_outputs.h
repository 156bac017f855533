// Outputs whose conversion started and never reported its end: a stop, an orderly shutdown, or
// a crash or kill of either program leaves such a file half written at the output's name. The
// record lives in a file of the user's own, so that a later run of the program knows them
// too and converts them again instead of skipping them as finished.
#pragma once

#include <string>
#include <vector>

namespace quorbit {

class UnfinishedOutputs {
 public:
  // The file the record is kept in (one per user, in the system folder); read now. Without
  // one the record lasts as long as this object.
  void SetPath(const std::string& recordPath);

  // The output at path has just been made, empty and ours, for a conversion that starts now.
  // It is known by its identity, so that a file the user puts at its name later is not.
  void Started(const std::string& output);
  // Its conversion reported its end (finished or failed): it is no longer unfinished.
  void Ended(const std::string& output);
  // The file at path is the very one a conversion was started on and never finished.
  bool IsUnfinished(const std::string& output) const;

 private:
  // Which file a name stands for: its device and inode, and its birth time where the file
  // system keeps one (an inode freed by a removal is often the next one made, at once).
  struct Identity {
    unsigned long long device = 0, inode = 0;
    long long born = 0, bornNanoseconds = 0;  // 0 where unknown
    bool operator==(const Identity& o) const {
      return device == o.device && inode == o.inode && born == o.born &&
             bornNanoseconds == o.bornNanoseconds;
    }
  };
  struct Item {
    Identity identity;
    std::string path;
  };
  // The identity of the regular file at path (links not followed); false when there is none.
  static bool IdentityOf(const std::string& path, Identity* identity);
  // Forgets what no longer stands at its name (removed, or replaced by another file), then
  // writes the record whole; a record that cannot be written keeps its last state.
  void Save();

  std::string recordPath_;
  std::vector<Item> items_;
};

}  // namespace quorbit
