#include "main/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QUrl>

#include "main/local_path.h"

namespace quorbit {

namespace {

// The hand-over: the paths, each followed by a NUL byte, then the end of the stream. The
// window answers with one byte once it has them.
constexpr char kTaken = 'A';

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
  QLocalServer::removeServer(QString::fromLocal8Bit(socketPath_.c_str()));
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(QString::fromLocal8Bit(socketPath_.c_str()))) {
    delete server_;
    server_ = nullptr;
    return;
  }
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
}

SingleInstance::~SingleInstance() {
  if (server_) {
    server_->close();
    ::unlink(socketPath_.c_str());
  }
  if (lockFd_ >= 0) ::close(lockFd_);
}

void SingleInstance::OnConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
      buffer->append(socket->readAll());
      // The sender ends its list with an empty name.
      if (!buffer->endsWith(QByteArray(2, '\0')) && *buffer != QByteArray(1, '\0')) return;
      std::vector<std::string> files;
      for (const QByteArray& name : buffer->split('\0'))
        if (!name.isEmpty()) files.push_back(name.toStdString());
      buffer->clear();
      socket->write(&kTaken, 1);
      socket->flush();
      // Told once this handler is over: a receiver may open a box, whose event loop would
      // see this socket closed and deleted under the handler.
      QMetaObject::invokeMethod(
          this, [this, files] { emit filesHandedOver(files); }, Qt::QueuedConnection);
    });
  }
}

bool SingleInstance::HandOver(const std::vector<std::string>& files, int timeoutMs) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  auto left = [&] {
    return static_cast<int>(std::max<long long>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                 std::chrono::steady_clock::now())
               .count()));
  };
  QByteArray message;
  for (const std::string& file : files) {
    message.append(file.data(), static_cast<qsizetype>(file.size()));
    message.append('\0');
  }
  message.append('\0');
  // The window that holds the lock may not listen yet: it is still starting.
  while (left() > 0) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromLocal8Bit(socketPath_.c_str()));
    if (!socket.waitForConnected(left())) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      continue;
    }
    socket.write(message);
    if (!socket.waitForBytesWritten(left())) return false;
    while (socket.bytesAvailable() < 1 && socket.waitForReadyRead(left())) {
    }
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == kTaken;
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
