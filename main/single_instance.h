// One quorbit per user. The first process holds a lock in the system folder and listens
// beside it; a later start hands its files to that window and ends without doing anything
// else.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QObject>

#include "platform/process.h"

class QSocketNotifier;

namespace quorbit {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // systemFolder ends in '/'. Takes the lock when no other process of this user holds it.
  explicit SingleInstance(const std::string& systemFolder, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this process holds the lock and listens: it is the one window.
  bool primary() const { return lockFd_ >= 0 && listenFd_.held(); }
  // True when another process holds the lock.
  bool anotherRuns() const { return anotherRuns_; }

  // For a process that is not the primary one: hands the files (full paths, as bytes) to the
  // window that runs, which raises itself. Waits for its answer up to timeoutMs; false when
  // no window took them.
  bool HandOver(const std::vector<std::string>& files, int timeoutMs = 10000) const;

  // Hand-overs under way: connected, their list not yet complete.
  size_t openHandOvers() const { return handOvers_.size(); }

 signals:
  // Another start asked for the window, with these files (possibly none).
  void filesHandedOver(const std::vector<std::string>& files);

 private:
  struct HandOverIn {
    platform::UniqueFd fd;  // closed after its notifier has gone
    std::unique_ptr<QSocketNotifier> readable;
    std::string bytes;
  };
  bool Listen();
  void OnConnection();
  void OnReadable(int fd);
  void Drop(int fd);

  std::string lockPath_, socketPath_;
  int lockFd_ = -1;
  bool anotherRuns_ = false;
  platform::UniqueFd listenFd_;
  std::unique_ptr<QSocketNotifier> listening_;
  std::map<int, HandOverIn> handOvers_;  // by socket
};

// Full paths of the files given on the command line: relative names are taken from the
// current folder, file:// URLs are turned into paths and other URLs skipped; the bytes of
// every name are kept.
std::vector<std::string> GivenFiles(int argc, char** argv);

}  // namespace quorbit
