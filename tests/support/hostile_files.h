// What a test plants at a name where the programs keep a file of their own (a named pipe, a
// link to a device, ...), and a way to run the call that meets it: in a child process with a
// deadline, so that a regression (an open that waits on the pipe, a read of the device without
// end) fails the test instead of hanging the test program.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// What stands at the name instead of a file.
enum class Hostile {
  kNamedPipe,        // nobody writes to it: an open for reading waits
  kLinkToNamedPipe,  // a link to a pipe beside it
  kLinkToDevZero,    // a link to a device without end
  kSocket,           // a Unix socket bound there
  kFolder,
};

inline const std::vector<Hostile>& AllHostile() {
  static const std::vector<Hostile> all = {Hostile::kNamedPipe, Hostile::kLinkToNamedPipe,
                                           Hostile::kLinkToDevZero, Hostile::kSocket,
                                           Hostile::kFolder};
  return all;
}

inline const char* NameOf(Hostile what) {
  switch (what) {
    case Hostile::kNamedPipe:
      return "named pipe";
    case Hostile::kLinkToNamedPipe:
      return "link to a named pipe";
    case Hostile::kLinkToDevZero:
      return "link to /dev/zero";
    case Hostile::kSocket:
      return "socket";
    case Hostile::kFolder:
      return "folder";
  }
  return "?";
}

// Puts what at path (nothing may stand there yet); false when it could not.
inline bool Plant(Hostile what, const std::string& path) {
  switch (what) {
    case Hostile::kNamedPipe:
      return mkfifo(path.c_str(), 0600) == 0;
    case Hostile::kLinkToNamedPipe:
      return mkfifo((path + ".pipe").c_str(), 0600) == 0 &&
             symlink((path + ".pipe").c_str(), path.c_str()) == 0;
    case Hostile::kLinkToDevZero:
      return symlink("/dev/zero", path.c_str()) == 0;
    case Hostile::kSocket: {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      if (path.size() >= sizeof address.sun_path) return false;
      std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
      const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      const bool bound =
          fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
      if (fd >= 0) close(fd);
      return bound;
    }
    case Hostile::kFolder:
      return mkdir(path.c_str(), 0700) == 0;
  }
  return false;
}

// What stands at path, read without following a link: the link itself, a pipe, ...; 0 when
// nothing.
inline mode_t KindAt(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kCapChildMemory = false;  // the sanitizers reserve terabytes of address space
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kCapChildMemory = false;
#else
constexpr bool kCapChildMemory = true;
#endif
#else
constexpr bool kCapChildMemory = true;
#endif

// Runs call in a child process and gives back what it returned; nullopt when it did not return
// within deadline (the child is killed then) or the child died. Outside sanitizer builds the
// child has 1 GiB of address space, so that a read without end ends it long before the
// deadline instead of filling the machine's memory.
inline std::optional<std::string> ReturnedInTime(
    const std::function<std::string()>& call,
    std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) {
    close(ends[0]);
    close(ends[1]);
    return std::nullopt;
  }
  if (child == 0) {
    close(ends[0]);
    if (kCapChildMemory) {
      const rlimit cap{rlim_t{1} << 30, rlim_t{1} << 30};
      setrlimit(RLIMIT_AS, &cap);
    }
    // The child never returns into the test program: whatever the call throws (bad_alloc at
    // the cap) ends it as a failure.
    std::string result;
    try {
      result = call();
    } catch (...) {
      _exit(3);
    }
    size_t done = 0;
    while (done < result.size()) {
      const ssize_t n = write(ends[1], result.data() + done, result.size() - done);
      if (n <= 0) _exit(2);
      done += static_cast<size_t>(n);
    }
    _exit(0);
  }
  close(ends[1]);
  std::string result;
  bool ended = false;
  const auto until = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd fd{ends[0], POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(ends[0], buffer, sizeof buffer);
    if (n > 0) {
      result.append(buffer, static_cast<size_t>(n));
      continue;
    }
    ended = n == 0;
    break;
  }
  close(ends[0]);
  if (!ended) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return result;
}

}  // namespace testing_support
