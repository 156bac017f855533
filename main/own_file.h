// Files this program makes for the encoder to write: always new files of its own, so that
// whatever else stood at their names (a link to one of the user's files, say) is neither
// followed nor written.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/process.h"

namespace quorbit {

// Makes a new empty file at path with mode; fails, saying why, when anything stands there
// already (a link included: it is not followed).
bool CreateOwnFile(const std::string& path, mode_t mode, std::string* why);

// The probe's picture file. Before every probe it is made new; the encoder then writes its
// picture over our own empty file.
//
// Making a file and removing the last probe's picture costs a few tenths of a millisecond of
// the file system, between one probe's end and the next one's start. So the new file is made
// beforehand, under a name of its own beside the picture (PrepareSpare, while a probe runs),
// and put in place with one rename; the last picture's file is held open meanwhile, so that
// its removal happens when it is let go (ReleaseOld), after the next probe has started. When
// there is no spare, or the spare at its name is no longer the file made for it, the picture
// file is made new at its own name instead.
class ThumbnailFile {
 public:
  explicit ThumbnailFile(std::string path = "");
  // Removes the spare; the picture file stays.
  ~ThumbnailFile();
  ThumbnailFile(const ThumbnailFile&) = delete;
  ThumbnailFile& operator=(const ThumbnailFile&) = delete;

  // A file at another path: the spare of the former one is removed.
  void SetPath(const std::string& path);
  const std::string& path() const { return path_; }
  std::string sparePath() const { return path_ + ".new"; }

  // Puts a new empty file of ours, mode 0600, at the path. False, saying why, when none
  // could be made.
  bool MakeNew(std::string* why);
  // Makes the spare for the next MakeNew. Nothing happens when it cannot be made.
  void PrepareSpare();
  // Lets go of the file MakeNew replaced.
  void ReleaseOld();
  // Removes the spare and lets go of the replaced file.
  void Discard();

 private:
  std::string path_;
  platform::UniqueFd spare_;  // the spare made by PrepareSpare, open
  platform::UniqueFd old_;    // the file the last MakeNew replaced, until ReleaseOld
};

}  // namespace quorbit
