// Measures how long quorbit takes to show its window against a bare Qt window of the same
// size, on a virtual display of the bench's own, quiet and then with every processor kept busy.
// A third program, the bare window with one line of text, shows what drawing any text costs
// by itself: Qt reads the installed fonts and loads one before such a window can be shown.
//
//   build/bench/start_bench [runs] [quorbit]   (default 20 starts of each program per phase,
//                                               and the quorbit built beside the bench)
//
// The three programs start in turn, with the same environment: the same display, a private
// session bus, their own system and home folders. For each start the bench notes the time just
// before it starts the program, when the display maps the program's window (MapNotify), and
// when the program first draws into it (the first DamageNotify after the map: the first paint
// reaching the display). quorbit ends through SIGTERM, as at a session's end, and is waited for
// before the next start. Ratios are of medians; the last two lines are the summary, for
// scripts.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"

extern char** environ;

namespace {

using bench::Clock;
using bench::Median;
using bench::Ms;

const std::string kQuorbitFolder = QUORBIT_APP_DIR;

// Starts argv with env; its output goes to errors (/dev/null unless named).
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& errors = "/dev/null") {
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                   0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits for pid to end, for at most `seconds`; ends it with SIGKILL after that.
void Reap(pid_t pid, int seconds) {
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      std::fprintf(stderr, "pid %d did not end in %d s: killed\n", pid, seconds);
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

struct Start {
  double mappedMs = -1, paintedMs = -1;
};

class DisplayWatch {
 public:
  explicit DisplayWatch(const std::string& name) : dpy_(XOpenDisplay(name.c_str())) {
    int error = 0;
    if (!dpy_) {
      std::fprintf(stderr, "cannot open the display %s\n", name.c_str());
      return;
    }
    if (!XDamageQueryExtension(dpy_, &damageEvent_, &error)) {
      std::fprintf(stderr, "the display %s has no DAMAGE extension\n", name.c_str());
      return;
    }
    XSelectInput(dpy_, DefaultRootWindow(dpy_), SubstructureNotifyMask);
    XSync(dpy_, False);
    ok_ = true;
  }
  ~DisplayWatch() {
    if (dpy_) XCloseDisplay(dpy_);
  }
  bool ok() const { return ok_; }

  // Starts args and follows the display until its first window is mapped and drawn into.
  Start Measure(const std::vector<std::string>& args, const std::vector<std::string>& env,
                pid_t* pid) {
    Start start;
    std::vector<Damage> damages;
    Window mapped = 0;
    const Clock::time_point begun = Clock::now();
    *pid = Spawn(args, env);
    if (*pid < 0) return start;
    const Clock::time_point deadline = begun + std::chrono::seconds(20);
    while (start.paintedMs < 0 && Clock::now() < deadline) {
      if (XPending(dpy_) == 0) {
        pollfd p{ConnectionNumber(dpy_), POLLIN, 0};
        poll(&p, 1, 50);
        continue;
      }
      XEvent e;
      XNextEvent(dpy_, &e);
      const Clock::time_point now = Clock::now();
      if (e.type == CreateNotify && !e.xcreatewindow.override_redirect) {
        // Watched from its creation, so that no drawing before the map is missed.
        damages.push_back(XDamageCreate(dpy_, e.xcreatewindow.window, XDamageReportNonEmpty));
      } else if (e.type == MapNotify && mapped == 0 && !e.xmap.override_redirect) {
        mapped = e.xmap.window;
        start.mappedMs = Ms(now - begun);
      } else if (e.type == damageEvent_ + XDamageNotify) {
        const auto* d = reinterpret_cast<XDamageNotifyEvent*>(&e);
        if (mapped != 0 && d->drawable == mapped) start.paintedMs = Ms(now - begun);
        XDamageSubtract(dpy_, d->damage, None, None);
      }
    }
    for (Damage d : damages) XDamageDestroy(dpy_, d);
    XSync(dpy_, False);
    // Damages of windows already gone raise errors; they are of no interest.
    while (XPending(dpy_) > 0) {
      XEvent e;
      XNextEvent(dpy_, &e);
    }
    return start;
  }

  // The size of the first top-level window mapped by the program started with args.
  bool SizeOf(const std::vector<std::string>& args, const std::vector<std::string>& env, int* width,
              int* height, pid_t* pid) {
    *pid = Spawn(args, env);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < deadline) {
      if (XPending(dpy_) == 0) {
        pollfd p{ConnectionNumber(dpy_), POLLIN, 0};
        poll(&p, 1, 50);
        continue;
      }
      XEvent e;
      XNextEvent(dpy_, &e);
      if (e.type == MapNotify && !e.xmap.override_redirect) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy_, e.xmap.window, &a)) return false;
        *width = a.width;
        *height = a.height;
        return true;
      }
    }
    return false;
  }

 private:
  ::Display* dpy_;
  int damageEvent_ = 0;
  bool ok_ = false;
};

int IgnoreErrors(::Display*, XErrorEvent*) {
  return 0;
}

// Processes that keep every processor busy while they live.
class Load {
 public:
  void Start() {
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    for (long i = 0; i < std::max(1L, cores); ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        for (volatile unsigned long n = 0;; n = n + 1) {
        }
      }
      if (pid > 0) busy_.push_back(pid);
    }
  }
  ~Load() {
    for (pid_t pid : busy_) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }

 private:
  std::vector<pid_t> busy_;
};

void RunPhase(const char* name, DisplayWatch* display, int runs,
              const std::vector<std::string>& quorbit, const std::vector<std::string>& bare,
              const std::vector<std::string>& text, const std::vector<std::string>& env) {
  const std::vector<std::string>* programs[] = {&quorbit, &bare, &text};
  std::vector<double> mapped[3], painted[3];
  std::printf("%s\n%4s %14s %14s %14s %14s %14s %14s\n", name, "run", "quorbit map",
              "quorbit paint", "bare map", "bare paint", "1 line map", "1 line paint");
  for (int i = 0; i < runs; ++i) {
    Start s[3];
    // In turn first, so that none always follows another's end.
    for (int k = 0; k < 3; ++k) {
      const int which = (i + k) % 3;
      pid_t pid = -1;
      s[which] = display->Measure(*programs[which], env, &pid);
      if (pid > 0) {
        kill(pid, SIGTERM);
        Reap(pid, 20);
      }
    }
    std::printf("%4d", i);
    for (int k = 0; k < 3; ++k) {
      std::printf(" %14.1f %14.1f", s[k].mappedMs, s[k].paintedMs);
      if (s[k].mappedMs >= 0) mapped[k].push_back(s[k].mappedMs);
      if (s[k].paintedMs >= 0) painted[k].push_back(s[k].paintedMs);
    }
    std::printf("\n");
  }
  double m[3], p[3];
  for (int k = 0; k < 3; ++k) {
    m[k] = Median(mapped[k]);
    p[k] = Median(painted[k]);
  }
  std::printf(
      "start_bench %s: median exec to mapped quorbit %.1f ms, bare Qt %.1f ms, one line %.1f ms: "
      "ratio %.2f (one line %.2f); exec to first paint quorbit %.1f ms, bare Qt %.1f ms, one "
      "line %.1f ms: ratio %.2f (one line %.2f) (%zu/%zu/%zu starts seen)\n",
      name, m[0], m[1], m[2], m[0] / m[1], m[2] / m[1], p[0], p[1], p[2], p[0] / p[1], p[2] / p[1],
      painted[0].size(), painted[1].size(), painted[2].size());
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
  const std::string program = argc > 2 ? argv[2] : kQuorbitFolder + "quorbit";
  if (runs < 1) {
    std::fprintf(stderr, "usage: start_bench [runs >= 1] [quorbit program]\n");
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);
  char pattern[] = "/tmp/quorbit-start-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string dir = pattern;
  const std::string app = dir + "/app/";
  for (const char* d : {"/app", "/home", "/run", "/system"})
    std::filesystem::create_directories(dir + d);
  chmod((dir + "/run").c_str(), 0700);
  chmod((dir + "/system").c_str(), 0700);
  // A portable copy of its own, as the program's tests run it: what it writes stays here.
  std::filesystem::copy_file(program, app + "quorbit");
  for (const char* file : {"norcel", "norcel.dll"})
    std::filesystem::copy_file(kQuorbitFolder + file, app + file);

  // A display number no one uses; the server is ready once it takes a connection.
  int number = 60 + getpid() % 100;
  while (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock") ||
         std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
    ++number;
  const std::string displayName = ":" + std::to_string(number);
  const pid_t xvfb = Spawn({"/usr/bin/Xvfb", displayName, "-screen", "0", "1280x1024x24",
                            "-nolisten", "tcp", "-noreset"},
                           {}, dir + "/xvfb.log");
  bool ready = false;
  for (const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
       !ready && xvfb > 0 && waitpid(xvfb, nullptr, WNOHANG) == 0 && Clock::now() < deadline;) {
    if (::Display* d = XOpenDisplay(displayName.c_str())) {
      XCloseDisplay(d);
      ready = true;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  if (!ready) {
    std::fprintf(stderr, "Xvfb did not start on %s (see %s/xvfb.log)\n", displayName.c_str(),
                 dir.c_str());
    return 1;
  }

  {
    std::ofstream conf(dir + "/bus.conf");
    conf << "<busconfig><type>session</type><listen>unix:path=" << dir
         << "/run/bus</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow "
            "send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow "
            "own=\"*\"/></policy></busconfig>\n";
  }
  const pid_t bus =
      Spawn({"/usr/bin/dbus-daemon", "--nofork", "--config-file=" + dir + "/bus.conf"}, {});
  const Clock::time_point busDeadline = Clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(dir + "/run/bus") && Clock::now() < busDeadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));

  const std::vector<std::string> env = {
      "PATH=/usr/bin:/bin",
      "DISPLAY=" + displayName,
      "QT_QPA_PLATFORM=xcb",
      "HOME=" + dir + "/home",
      "XDG_RUNTIME_DIR=" + dir + "/run",
      "XDG_CONFIG_HOME=" + dir + "/home/.config",
      "XDG_DATA_HOME=" + dir + "/home/.local/share",
      "XDG_CACHE_HOME=" + dir + "/home/.cache",
      "XDG_STATE_HOME=" + dir + "/home/.local/state",
      "DBUS_SESSION_BUS_ADDRESS=unix:path=" + dir + "/run/bus",
      "QUORBIT_SYSTEM_DIR=" + dir + "/system",
      "LANG=C.UTF-8",
  };

  int status = 0;
  XSetErrorHandler(IgnoreErrors);
  {
    DisplayWatch display(displayName);
    if (!display.ok()) {
      status = 1;
    } else {
      const std::vector<std::string> quorbit = {app + "quorbit"};
      int width = 0, height = 0;
      pid_t pid = -1;
      const bool sized = display.SizeOf(quorbit, env, &width, &height, &pid);
      if (pid > 0) {
        kill(pid, SIGTERM);
        Reap(pid, 20);
      }
      if (!sized) {
        std::fprintf(stderr, "quorbit showed no window\n");
        status = 1;
      } else {
        std::printf("window %dx%d on %s\n\n", width, height, displayName.c_str());
        const std::vector<std::string> bare = {QUORBIT_BARE_WINDOW, std::to_string(width),
                                               std::to_string(height)};
        std::vector<std::string> text = bare;
        text.push_back("Select Flash FLV files for conversion");
        RunPhase("quiet", &display, runs, quorbit, bare, text, env);
        std::printf("\n");
        Load load;
        load.Start();
        RunPhase("under load", &display, runs, quorbit, bare, text, env);
      }
    }
  }
  kill(bus, SIGTERM);
  Reap(bus, 10);
  kill(xvfb, SIGTERM);
  Reap(xvfb, 10);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return status;
}
