#include "test_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/process.h"

namespace testing_support {

TempDir::TempDir() {
  const char* base = getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/quorbit-test-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

ScopedEnv::ScopedEnv(const std::string& name, const std::optional<std::string>& value)
    : name_(name) {
  if (const char* old = getenv(name.c_str())) old_ = old;
  if (value)
    setenv(name.c_str(), value->c_str(), 1);
  else
    unsetenv(name.c_str());
}

ScopedEnv::~ScopedEnv() {
  if (old_)
    setenv(name_.c_str(), old_->c_str(), 1);
  else
    unsetenv(name_.c_str());
}

PrivateSystemFolder::PrivateSystemFolder() : env_("QUORBIT_SYSTEM_DIR", dir_.path()) {}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return condition();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void WriteWholeFile(const std::string& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

bool FileExists(const std::string& path) {
  return access(path.c_str(), F_OK) == 0;
}

bool ProcessGone(pid_t pid) {
  if (kill(pid, 0) != 0) return true;
  std::string stat = ReadWholeFile("/proc/" + std::to_string(pid) + "/stat");
  size_t close = stat.rfind(')');
  return close == std::string::npos || (close + 2 < stat.size() && stat[close + 2] == 'Z');
}

namespace {
// Parent pid and state from /proc/PID/stat.
bool StatOf(const std::string& pid, pid_t* parent, char* state) {
  std::string stat = ReadWholeFile("/proc/" + pid + "/stat");
  size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 4 >= stat.size()) return false;
  *state = stat[close + 2];
  *parent = static_cast<pid_t>(std::atol(stat.c_str() + close + 4));
  return true;
}

template <typename F>
void ForEachProcess(F f) {
  DIR* d = opendir("/proc");
  if (!d) return;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    pid_t parent = 0;
    char state = 0;
    if (StatOf(e->d_name, &parent, &state))
      f(static_cast<pid_t>(std::atol(e->d_name)), parent, state);
  }
  closedir(d);
}
}  // namespace

std::vector<pid_t> ChildrenOf(pid_t pid) {
  std::vector<pid_t> out;
  ForEachProcess([&](pid_t p, pid_t parent, char) {
    if (parent == pid) out.push_back(p);
  });
  return out;
}

int ZombieChildren() {
  int n = 0;
  ForEachProcess([&](pid_t, pid_t parent, char state) { n += parent == getpid() && state == 'Z'; });
  return n;
}

std::vector<std::string> OpenDescriptors() {
  std::vector<std::string> out;
  DIR* d = opendir("/proc/self/fd");
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.' || std::atoi(e->d_name) == dirfd(d)) continue;
    char target[512] = {};
    std::string link = std::string("/proc/self/fd/") + e->d_name;
    ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
    std::string what = n > 0 ? std::string(target, n) : "?";
    // A regular file by its identity, not its name: a descriptor we inherited (ctest's log,
    // say) is still the same one when someone else renames or removes its file.
    struct stat st {};
    if (stat(link.c_str(), &st) == 0 && S_ISREG(st.st_mode))
      what = "file " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    out.push_back(std::string(e->d_name) + " -> " + what);
  }
  closedir(d);
  return out;
}

bool MakeFlv(const std::string& path, double seconds, bool withAudio, const std::string& size) {
  std::vector<std::string> argv{
      QUORBIT_FFMPEG,
      "-nostdin",
      "-v",
      "error",
      "-y",
      "-f",
      "lavfi",
      "-i",
      "testsrc=size=" + size + ":rate=25:duration=" + std::to_string(seconds)};
  if (withAudio) {
    argv.insert(argv.end(),
                {"-f", "lavfi", "-i",
                 "sine=frequency=440:sample_rate=22050:duration=" + std::to_string(seconds)});
  }
  argv.insert(argv.end(), {"-c:v", "flv", "-shortest"});
  if (withAudio) argv.insert(argv.end(), {"-c:a", "mp3", "-ar", "22050"});
  argv.push_back(path);
  int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  platform::ChildProcess child;
  std::string error;
  bool ok = platform::LaunchArgv(argv, null, null, null, {}, &child, &error);
  close(null);
  if (!ok) return false;
  int status = 0;
  child.ReapAndRelease(&status);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int RunProgram(const std::vector<std::string>& argv, std::string* output) {
  output->clear();
  FILE* capture = tmpfile();
  const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
  platform::ChildProcess child;
  std::string error;
  int status = -1;
  if (!capture || null < 0) {
    *output = "no file for the program's output";
  } else if (!platform::LaunchArgv(argv, null, fileno(capture), fileno(capture), {}, &child,
                                   &error)) {
    *output = error;
  } else {
    child.ReapAndRelease(&status);
    std::rewind(capture);
    char block[4096];
    for (size_t n; (n = std::fread(block, 1, sizeof block, capture)) > 0;) output->append(block, n);
  }
  if (null >= 0) close(null);
  if (capture) std::fclose(capture);
  return status;
}

std::optional<double> MediaSeconds(const std::string& path) {
  std::string text;
  // Without an output the encoder ends with a complaint, having read the input's header.
  RunProgram({QUORBIT_FFMPEG, "-nostdin", "-hide_banner", "-i", path}, &text);
  const size_t at = text.find("Duration: ");
  int hours = 0, minutes = 0;
  double seconds = 0;
  if (at == std::string::npos ||
      std::sscanf(text.c_str() + at, "Duration: %d:%d:%lf", &hours, &minutes, &seconds) != 3)
    return std::nullopt;
  return hours * 3600.0 + minutes * 60.0 + seconds;
}

std::vector<pid_t> ProcessesWithEnvironment(const std::string& entry) {
  std::vector<pid_t> found;
  DIR* proc = opendir("/proc");
  if (!proc) return found;
  while (dirent* e = readdir(proc)) {
    char* end = nullptr;
    const long pid = strtol(e->d_name, &end, 10);
    if (*end != '\0' || pid <= 0 || pid == getpid()) continue;
    const std::string base = std::string("/proc/") + e->d_name;
    std::string stat;
    std::string environ;
    try {
      stat = ReadWholeFile(base + "/stat");
      environ = ReadWholeFile(base + "/environ");
    } catch (const std::exception&) {
      continue;  // ended meanwhile, or not ours
    }
    const size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size()) continue;
    const char state = stat[close + 2];
    if (state == 'Z' || state == 'X') continue;
    size_t pos = 0;
    while (pos < environ.size()) {
      const size_t next = environ.find('\0', pos);
      const std::string item = environ.substr(pos, next == std::string::npos ? next : next - pos);
      if (item == entry) {
        found.push_back(static_cast<pid_t>(pid));
        break;
      }
      if (next == std::string::npos) break;
      pos = next + 1;
    }
  }
  closedir(proc);
  return found;
}

std::vector<pid_t> ProcessesRunning(const std::string& path) {
  std::vector<pid_t> found;
  const std::string deleted = " (deleted)";
  ForEachProcess([&](pid_t pid, pid_t, char state) {
    if (pid == getpid() || state == 'Z' || state == 'X') return;
    char target[4096];
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    const ssize_t n = readlink(link.c_str(), target, sizeof target);
    if (n <= 0 || static_cast<size_t>(n) == sizeof target) return;  // not ours to read
    std::string program(target, static_cast<size_t>(n));
    // A program whose file was replaced since it started (the encoder, once the package is
    // back in its place) is still that program.
    if (program.size() > deleted.size() &&
        program.compare(program.size() - deleted.size(), deleted.size(), deleted) == 0)
      program.resize(program.size() - deleted.size());
    if (program == path) found.push_back(pid);
  });
  return found;
}

namespace {
// The program's path through PATH, as a shell would find it; empty when it is nowhere.
std::string InPath(const std::string& name) {
  const char* path = getenv("PATH");
  std::istringstream folders(path && *path ? path : "/usr/local/bin:/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}
}  // namespace

PrivateSessionBus::PrivateSessionBus() {
  const std::string daemon = InPath("dbus-daemon");
  const std::string env = InPath("env");
  if (daemon.empty() || env.empty()) {
    error_ = "dbus-daemon is not installed (Debian package dbus)";
    return;
  }
  const std::string config =
      (std::filesystem::path(__FILE__).parent_path() / "session_bus.conf").string();
  platform::UniqueFd readEnd, writeEnd;
  const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null < 0 || !platform::CreatePipe(&readEnd, &writeEnd)) {
    if (null >= 0) close(null);
    error_ = "no pipe for the bus's address";
    return;
  }
  platform::LaunchOptions options;
  options.killOnParentDeath = true;
  const bool launched =
      platform::LaunchArgv({env, "-i", daemon, "--config-file=" + config, "--nofork",
                            "--address=unix:path=" + dir_.File("bus"), "--print-address=1"},
                           null, writeEnd.get(), null, options, &daemon_, &error_);
  close(null);
  writeEnd.Close();
  if (!launched) return;
  // The daemon prints its address once it listens; end of file first means it gave up.
  std::string printed;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (printed.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{readEnd.get(), POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      error_ = "dbus-daemon named no address within 20 s";
      break;
    }
    char buffer[256];
    const ssize_t n = read(readEnd.get(), buffer, sizeof buffer);
    if (n <= 0) {
      error_ = "dbus-daemon ended without naming an address (config " + config + ")";
      break;
    }
    printed.append(buffer, static_cast<size_t>(n));
  }
  if (!error_.empty()) {
    daemon_.KillAndRelease();
    return;
  }
  address_ = printed.substr(0, printed.find('\n'));
}

PrivateSessionBus::~PrivateSessionBus() {
  if (!daemon_.held()) return;
  // SIGTERM lets the daemon remove its socket; its process group (whatever it started) goes
  // with it either way.
  kill(daemon_.pid(), SIGTERM);
  daemon_.Wait(-1, 10000);
  daemon_.KillAndRelease();
}

std::string AsTestName(const std::string& text) {
  std::string name;
  for (char c : text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

}  // namespace testing_support
