#include "platform/process_tree.h"

#include <dirent.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace {

// The parent pid from /proc/<pid>/stat, or -1. The command name in parentheses may hold
// blanks and parentheses itself, so the fields are counted from the last ')'.
pid_t ParentOf(const char* pid) {
  const std::string path = std::string("/proc/") + pid + "/stat";
  FILE* f = std::fopen(path.c_str(), "re");
  if (!f) return -1;
  char buffer[1024];
  const size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
  std::fclose(f);
  buffer[n] = '\0';
  const char* close = std::strrchr(buffer, ')');
  if (!close) return -1;
  char state = 0;
  int parent = -1;
  if (std::sscanf(close + 1, " %c %d", &state, &parent) != 2) return -1;
  return parent;
}

}  // namespace

std::vector<pid_t> ChildPids(pid_t pid) {
  std::vector<pid_t> out;
  DIR* d = opendir("/proc");
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] < '1' || e->d_name[0] > '9') continue;
    if (ParentOf(e->d_name) == pid) out.push_back(static_cast<pid_t>(std::atoi(e->d_name)));
  }
  closedir(d);
  return out;
}

void KillTreeAndRelease(ChildProcess* child) {
  if (!child || !child->held()) return;
  const pid_t pid = child->pid();
  // Frozen, the child can neither reap a child of its own (whose pid could then be reused
  // before it is killed below) nor start another one.
  ::kill(-pid, SIGSTOP);
  for (pid_t c : ChildPids(pid)) {
    // A child that has not yet left the group for a session of its own is a member of the
    // child's group, not the leader of one.
    ::kill(-c, SIGKILL);
    ::kill(c, SIGKILL);
  }
  child->KillAndRelease();
}

}  // namespace platform
