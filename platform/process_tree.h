// Ending a child together with the processes it started in sessions of their own, which
// killing the child's process group does not reach.
#pragma once

#include <sys/types.h>

#include <vector>

#include "platform/process.h"

namespace platform {

// The live or not yet reaped children of pid, read from /proc. Empty when there are none or
// /proc cannot be read.
std::vector<pid_t> ChildPids(pid_t pid);

// Freezes the child's process group, kills the process group of each of its children (and
// each child itself), then kills the child's group and reaps the child. The children are
// not ours to reap: they are left to whoever adopts them. Harmless when nothing is held.
void KillTreeAndRelease(ChildProcess* child);

}  // namespace platform
