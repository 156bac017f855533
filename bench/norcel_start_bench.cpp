// Measures what norcel's start costs: from asking for it to be started to its window being
// there (its socket appearing in the windows folder), over many starts. Each runner is
// killed once its window is there, before it would read a job.
//
//   build/bench/norcel_start_bench [starts] [norcel]      (default 200, this build's norcel)
//
// The last line is the summary, for scripts.
#include <poll.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "platform/window_messages.h"

namespace {

// Waits up to timeoutMs for a socket to be created in the watched folder.
bool WaitForSocket(int inotifyFd, int timeoutMs) {
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    pollfd p{inotifyFd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    ssize_t n = read(inotifyFd, buffer, sizeof buffer);
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      const std::string name = event->len ? event->name : "";
      if (name.size() > 5 && name.compare(name.size() - 5, 5, ".sock") == 0) return true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int starts = argc > 1 ? std::atoi(argv[1]) : 200;
  const std::string program = argc > 2 ? argv[2] : std::string(QUORBIT_APP_DIR) + "norcel";
  char pattern[] = "/tmp/quorbit-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string dir = pattern;
  setenv("QUORBIT_SYSTEM_DIR", (dir + "/system").c_str(), 1);
  // Opening a window of our own makes the windows folder to watch.
  auto own = platform::MessageWindow::Open("");
  if (!own) return 1;
  const int inotifyFd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (inotify_add_watch(inotifyFd, (dir + "/system/windows").c_str(), IN_CREATE) < 0) return 1;

  std::vector<double> times;
  std::error_code ec;
  for (int i = 0; i < starts; ++i) {
    platform::ChildProcess norcel;
    const auto start = bench::Clock::now();
    if (!platform::StartDetached({program}, &norcel)) return 1;
    if (!WaitForSocket(inotifyFd, 5000)) {
      std::fprintf(stderr, "start %d: no window\n", i);
      return 1;
    }
    times.push_back(bench::Ms(bench::Clock::now() - start));
    norcel.KillAndRelease();
    // A killed runner leaves its socket behind; the next one would have to look past it when
    // it checks for a runner still running.
    for (const auto& entry : std::filesystem::directory_iterator(dir + "/system/windows"))
      if (entry.path().filename() != std::to_string(own->handle()) + ".sock")
        std::filesystem::remove(entry.path(), ec);
  }
  std::printf("norcel_start_bench: %d starts, from start to window: median %.3f ms, p90 %.3f ms\n",
              starts, bench::Median(times), bench::Percentile(times, 90));
  std::filesystem::remove_all(dir, ec);
  return 0;
}
