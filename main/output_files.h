// Where a conversion writes. The encoder writes under a temporary name of ours beside the
// output, and the output's own name gets the file only when the run ended well: so the name
// of an output never holds half a file (whatever name its folder is reached by, on whatever
// disk), an old output survives a failed overwrite, and nothing but our own temporaries is
// ever removed for being unfinished.
//
//   clip.mpg                       the output, whole
//   .clip.quorbit-<pid>-<n>.mpg    being written by the program of that pid
//   clip.partial.mpg               what a stopped conversion wrote (-2, -3... when taken)
#pragma once

#include <sys/types.h>

#include <string>

namespace quorbit {

// The temporary for output `n` of the program `pid`: hidden, beside the output, keeping its
// extension (the encoder picks the format by it).
std::string TemporaryOutputPath(const std::string& output, pid_t pid, int n);

// Whether `name` (a file name, no folder) is one of our temporaries; the pid that made it
// then goes to *pid.
bool IsTemporaryOutputName(const std::string& name, pid_t* pid);

// Makes a new empty temporary of ours for output (exclusively, no link followed, mode 0644)
// and gives its path. False, with why in plain words, when the folder refuses it.
bool MakeTemporaryOutput(const std::string& output, std::string* temporary, std::string* why);

// Gives the finished temporary the output's name. With replace the file at that name, if
// any, is replaced in one step; without, a file that stands there is left as it is and the
// call fails. False, with why, on failure; the temporary is then still there.
bool PutOutputInPlace(const std::string& temporary, const std::string& output, bool replace,
                      std::string* why);

// Keeps what a stopped conversion wrote under the output's partial name, never replacing a
// file: the first free one of clip.partial.mpg, clip.partial-2.mpg... Gives the name it got;
// false, the temporary left as it is, when none could be had.
bool KeepPartialOutput(const std::string& temporary, const std::string& output,
                       std::string* keptAs);

// Removes from folder the temporaries of ours whose program has ended (killed under its
// conversion): regular files of this user, of our names, of a pid no process has.
void RemoveStaleTemporaries(const std::string& folder);

}  // namespace quorbit
