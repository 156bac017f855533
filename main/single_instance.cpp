#include "main/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <QByteArray>
#include <QSocketNotifier>
#include <QUrl>

#include "main/local_path.h"

namespace quorbit {

namespace {

// The hand-over: the paths, each followed by a NUL byte, then an empty name (one more NUL).
// The window answers with one byte once it has them, and closes.
constexpr char kTaken = 'A';
// More than any list of paths a command line can carry: a peer that sends more is dropped.
constexpr size_t kMaxHandOverBytes = size_t{64} << 20;

bool AddressOf(const std::string& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, path.data(), path.size());
  return true;
}

// Whether the hand-over's bytes are complete: an empty list is the single NUL byte.
bool Complete(const std::string& bytes) {
  return bytes == std::string(1, '\0') ||
         (bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, std::string(2, '\0')) == 0);
}

}  // namespace

SingleInstance::SingleInstance(const std::string& systemFolder, QObject* parent)
    : QObject(parent),
      lockPath_(systemFolder + "quorbit.lock"),
      socketPath_(systemFolder + "quorbit.socket") {
  lockFd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lockFd_ < 0) return;
  // The lock ends with the process however it ends, so a crashed window never blocks the
  // next start; a socket file it left behind is then simply replaced.
  if (flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    anotherRuns_ = errno == EWOULDBLOCK;
    ::close(lockFd_);
    lockFd_ = -1;
    return;
  }
  if (!Listen()) return;
  listening_ = std::make_unique<QSocketNotifier>(listenFd_.get(), QSocketNotifier::Read);
  connect(listening_.get(), &QSocketNotifier::activated, this, &SingleInstance::OnConnection);
}

bool SingleInstance::Listen() {
  // The socket is made in a folder of its own, reachable by this user only, and given its
  // mode there; only then is it moved to its name, so that it is never reachable by another.
  const size_t slash = socketPath_.rfind('/');
  std::string folder = socketPath_.substr(0, slash + 1) + ".quorbit-socket-XXXXXX";
  if (!mkdtemp(folder.data())) return false;
  const std::string made = folder + "/s";
  sockaddr_un address, named;
  platform::UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  // Both names must fit an address: a later start connects by the second.
  const bool ready =
      fd.held() && AddressOf(made, &address) && AddressOf(socketPath_, &named) &&
      bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      chmod(made.c_str(), 0600) == 0 && listen(fd.get(), 16) == 0 &&
      rename(made.c_str(), socketPath_.c_str()) == 0;
  ::unlink(made.c_str());
  ::rmdir(folder.c_str());
  if (ready) listenFd_ = std::move(fd);
  return ready;
}

SingleInstance::~SingleInstance() {
  handOvers_.clear();
  if (listenFd_.held()) {
    listening_.reset();
    listenFd_.Close();
    ::unlink(socketPath_.c_str());
  }
  if (lockFd_ >= 0) ::close(lockFd_);
}

void SingleInstance::OnConnection() {
  for (;;) {
    const int fd = accept4(listenFd_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // none waits (or none can be taken now: the notifier tells again)
    }
    HandOverIn& in = handOvers_[fd];
    in.fd = platform::UniqueFd(fd);
    in.readable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(in.readable.get(), &QSocketNotifier::activated, this, [this, fd] { OnReadable(fd); });
  }
}

void SingleInstance::OnReadable(int fd) {
  auto found = handOvers_.find(fd);
  if (found == handOvers_.end()) return;
  std::string& bytes = found->second.bytes;
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got > 0) {
      bytes.append(chunk, static_cast<size_t>(got));
      if (bytes.size() > kMaxHandOverBytes) return Drop(fd);
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // Ended, or failed, before its list was whole: nothing is taken from it.
    if (!Complete(bytes)) return Drop(fd);
    break;
  }
  if (!Complete(bytes)) return;
  std::vector<std::string> files;
  size_t from = 0;
  while (from < bytes.size()) {
    const size_t end = bytes.find('\0', from);
    if (end > from) files.push_back(bytes.substr(from, end - from));
    from = end + 1;
  }
  (void)!::send(fd, &kTaken, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
  Drop(fd);
  // Told once this handler is over: a receiver may open a box, whose event loop delivers
  // what comes meanwhile.
  QMetaObject::invokeMethod(
      this, [this, files] { emit filesHandedOver(files); }, Qt::QueuedConnection);
}

void SingleInstance::Drop(int fd) {
  handOvers_.erase(fd);
}

bool SingleInstance::HandOver(const std::vector<std::string>& files, int timeoutMs) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  auto left = [&] {
    return static_cast<int>(std::max<long long>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                 std::chrono::steady_clock::now())
               .count()));
  };
  std::string message;
  for (const std::string& file : files) {
    message += file;
    message += '\0';
  }
  message += '\0';
  sockaddr_un address;
  if (!AddressOf(socketPath_, &address)) return false;
  // The window that holds the lock may not listen yet: it is still starting.
  while (left() > 0) {
    const platform::UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.held()) return false;
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    bool sent = true;
    for (size_t done = 0; sent && done < message.size();) {
      pollfd p{fd.get(), POLLOUT, 0};
      if (poll(&p, 1, left()) <= 0) {
        sent = false;
        break;
      }
      const ssize_t n =
          ::send(fd.get(), message.data() + done, message.size() - done, MSG_NOSIGNAL);
      if (n > 0)
        done += static_cast<size_t>(n);
      else if (n < 0 && errno != EINTR && errno != EAGAIN)
        sent = false;
    }
    char answer = 0;
    bool answered = false;
    while (sent && !answered) {
      pollfd p{fd.get(), POLLIN, 0};
      if (poll(&p, 1, left()) <= 0) break;
      const ssize_t n = ::read(fd.get(), &answer, 1);
      if (n == 1) answered = true;
      if (n == 0 || (n < 0 && errno != EINTR)) break;
    }
    return answered && answer == kTaken;
  }
  return false;
}

std::vector<std::string> GivenFiles(int argc, char** argv) {
  std::vector<std::string> files;
  std::string current;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.empty()) continue;
    if (arg[0] != '/' && arg.find("://") != std::string::npos) {
      // A URL: only a local file's is taken.
      arg = LocalFileOfUrl(QUrl::fromEncoded(QByteArray(argv[i])));
      if (arg.empty()) continue;
    }
    if (arg[0] != '/') {
      if (current.empty()) {
        char buffer[4096];
        if (!getcwd(buffer, sizeof buffer)) continue;
        current = buffer;
      }
      arg = current + "/" + arg;
    }
    files.push_back(arg);
  }
  return files;
}

}  // namespace quorbit
