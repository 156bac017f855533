// Stands in for the encoder in the benchmarks: runs the real encoder with the same arguments,
// streams and process group, and appends "<start ns> <end ns>" (CLOCK_MONOTONIC, the clock of
// std::chrono::steady_clock) to the log, so that each job's overhead is measured against that
// job's own encoder run rather than a separate run at another moment.
//
//   QUORBIT_BENCH_ENCODER=<encoder> QUORBIT_BENCH_TIMES=<log> timed_encoder <encoder arguments>
//
// The run starts where the runner's child starts, as the real encoder's would: the process
// was made by the runner's fork, and everything it has done since (the child's set-up, the
// exec of this program) is processor time of this process, so the start is now less that
// time. In the real program that exec is the encoder's own; here it replaces none of the real
// encoder's, which this program starts in turn and which is part of the run. A moment the
// child waited for a processor before main is not in its processor time: it counts as
// overhead, never as the encoder's. The end is the real encoder's exit.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

long long NowNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Processor time this process has used since the runner's fork made it.
long long OwnProcessorNs() {
  timespec ts;
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts) != 0) return 0;
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
  const long long start = NowNs() - OwnProcessorNs();
  const char* encoder = getenv("QUORBIT_BENCH_ENCODER");
  const char* log = getenv("QUORBIT_BENCH_TIMES");
  if (!encoder || !log || argc < 1) {
    fprintf(stderr, "timed_encoder: QUORBIT_BENCH_ENCODER and QUORBIT_BENCH_TIMES must be set\n");
    return 127;
  }
  argv[0] = const_cast<char*>(encoder);
  pid_t pid = 0;
  if (posix_spawn(&pid, encoder, nullptr, nullptr, argv, environ) != 0) return 127;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  const long long end = NowNs();

  char line[64];
  int n = snprintf(line, sizeof line, "%lld %lld\n", start, end);
  int fd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) {
    // One write on an O_APPEND file: lines of different runs never interleave.
    ssize_t ignored = write(fd, line, static_cast<size_t>(n));
    (void)ignored;
    close(fd);
  }
  if (WIFSIGNALED(status)) {
    signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}
