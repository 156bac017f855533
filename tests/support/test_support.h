// Helpers shared by the test programs: private temporary folders, a private system folder,
// and waiting for a condition with a deadline instead of sleeping.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/process.h"

namespace testing_support {

// A fresh folder under the temporary folder, removed with everything in it on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder's path without a trailing '/'.
  const std::string& path() const { return path_; }
  // path() + "/" + name.
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Sets an environment variable for the lifetime of the object and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const std::string& name, const std::optional<std::string>& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// A temporary folder that is also this process's system folder (QUORBIT_SYSTEM_DIR).
class PrivateSystemFolder {
 public:
  PrivateSystemFolder();
  // The system folder with a trailing '/'.
  std::string folder() const { return dir_.path() + "/"; }

 private:
  TempDir dir_;
  ScopedEnv env_;
};

// Polls `condition` until it holds or `timeout` has passed; returns its last value.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& data);
bool FileExists(const std::string& path);
// The names in folder, sorted.
std::vector<std::string> FolderEntries(const std::string& folder);

// True when pid has ended (gone, or a zombie not yet reaped by whoever adopted it).
bool ProcessGone(pid_t pid);

// Children of pid, from /proc.
std::vector<pid_t> ChildrenOf(pid_t pid);

// Descriptors open in this process.
std::vector<std::string> OpenDescriptors();

// Zombie children of this process.
int ZombieChildren();

// The text with every character other than a letter or a digit made '_', as the name of a
// table row's test must be.
std::string AsTestName(const std::string& text);

// Makes an FLV of the given length with the real encoder (160x120, with a sine tone unless
// withAudio is false); false when it could not.
bool MakeFlv(const std::string& path, double seconds, bool withAudio = true,
             const std::string& size = "160x120");

// Runs argv (looked up in PATH when argv[0] holds no '/') to its end, its standard output and
// error both into *output. Its wait status; -1 when it could not be started (*output says why).
int RunProgram(const std::vector<std::string>& argv, std::string* output);

// The length of the media file at path in seconds, as the real encoder reads it; nullopt when
// it reads none.
std::optional<double> MediaSeconds(const std::string& path);

// Live processes other than this one whose environment holds entry ("NAME=value"); those
// already ended but not yet reaped are not counted.
std::vector<pid_t> ProcessesWithEnvironment(const std::string& entry);

// Live processes other than this one that run the program file at path, also when that file
// has been replaced or removed since they started; those ended but not yet reaped are not
// counted. How a test finds what a program it started left running: its runners and its
// encoders, by their program, not by an environment variable that whatever they started
// inherits (a bus Qt starts for a program without one carries the program's environment).
std::vector<pid_t> ProcessesRunning(const std::string& path);

// A session bus of the test's own, for the programs it starts (give them address() as
// DBUS_SESSION_BUS_ADDRESS, or Qt starts a bus for them that outlives them) and the services
// it stands in for. dbus-daemon with session_bus.conf beside this file: it starts no service
// of the machine's on demand, runs in an empty environment (so it carries no
// QUORBIT_SYSTEM_DIR of the test's) and listens in a temporary folder of its own. Ended on
// destruction; killed should the test process die first.
class PrivateSessionBus {
 public:
  PrivateSessionBus();
  ~PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  // False when the bus did not start (dbus-daemon missing, or no address within 20 s);
  // error() says why then.
  bool started() const { return !address_.empty(); }
  const std::string& address() const { return address_; }
  const std::string& error() const { return error_; }
  pid_t pid() const { return daemon_.pid(); }

 private:
  TempDir dir_;
  platform::ChildProcess daemon_;
  std::string address_;
  std::string error_;
};

}  // namespace testing_support
