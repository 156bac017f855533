// Test main for handing folders and pages to the desktop's opener. The offscreen platform
// has no services to open anything with, so this program's QApplication runs on a virtual
// display of its own (Xvfb, ended with the program), where Qt's services start xdg-open. The
// xdg-open first on PATH is the program's own: it records its arguments, each ended by a NUL
// byte, in a file of its own in the folder $QUORBIT_TEST_OPENED names (a test sets that to
// one of its folders), and does nothing else.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "platform/process.h"
#include "test_support.h"

namespace {

// The xdg-open the program puts first on PATH. Qt looks it up once, at the first opening, and
// keeps it for the life of the process: it must be in place before anything is opened.
const char kFakeOpener[] =
    "#!/bin/sh\n"
    "[ -n \"$QUORBIT_TEST_OPENED\" ] || exit 1\n"
    "call=\"$QUORBIT_TEST_OPENED/call-$$\"\n"
    "printf '%s\\0' \"$@\" > \"$call.part\" && mv \"$call.part\" \"$call\"\n";

// True once something accepts connections on the X socket of display.
bool Answers(const std::string& display) {
  const std::string path = "/tmp/.X11-unix/X" + display;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return ok;
}

// Starts Xvfb on a display number of its own choosing and returns that number once the
// display answers; empty (with *error set) when it does not. A server that ends before it
// answers (two servers starting at once may pick the same number) is replaced, three times
// at most. The server never resets when its last client leaves.
std::string StartDisplay(platform::ChildProcess* server, std::string* error) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  if (xvfb.isEmpty()) {
    *error = "Xvfb is not installed (Debian package xvfb)";
    return "";
  }
  for (int attempt = 1; attempt <= 3; ++attempt) {
    platform::UniqueFd readEnd, writeEnd;
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null < 0 || !platform::CreatePipe(&readEnd, &writeEnd)) {
      if (null >= 0) close(null);
      *error = "no pipe for the display's number";
      return "";
    }
    platform::LaunchOptions options;
    options.killOnParentDeath = true;
    const bool launched = platform::LaunchArgv({xvfb.toStdString(), "-displayfd", "1", "-screen",
                                                "0", "1024x768x24", "-nolisten", "tcp", "-noreset"},
                                               null, writeEnd.get(), null, options, server, error);
    close(null);
    writeEnd.Close();
    if (!launched) return "";
    std::string display;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (display.find('\n') == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd p{readEnd.get(), POLLIN, 0};
      if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[32];
      const ssize_t n = read(readEnd.get(), buffer, sizeof buffer);
      if (n <= 0) break;
      display.append(buffer, static_cast<size_t>(n));
    }
    if (display.find('\n') != std::string::npos) {
      display.erase(display.find('\n'));
      if (testing_support::WaitUntil([&] { return server->HasEnded(nullptr) || Answers(display); },
                                     std::chrono::seconds(20)) &&
          !server->HasEnded(nullptr))
        return display;
    }
    server->KillAndRelease();
  }
  *error = "Xvfb gave no display that answered, three times";
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (CTest does, to learn their names) needs no display.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  char folder[] = "/tmp/quorbit-opener-XXXXXX";
  if (!mkdtemp(folder)) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string bin = std::string(folder) + "/bin";
  const std::string windows = std::string(folder) + "/windows";
  std::filesystem::create_directory(bin);
  std::filesystem::create_directory(windows);
  testing_support::WriteWholeFile(bin + "/xdg-open", kFakeOpener);
  chmod((bin + "/xdg-open").c_str(), 0755);
  const char* path = getenv("PATH");
  setenv("PATH", (bin + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
  // Theme files are looked for in the Windows folder too: the program's own, empty.
  setenv("QUORBIT_WINDOWS_DIR", windows.c_str(), 1);
  // With a display and no session bus, Qt would start a bus of its own; each test gives the
  // program the bus it means it to use.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorbit-test-session-bus", 1);
  setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/quorbit-test-system-bus", 1);

  int result = 1;
  platform::ChildProcess server;
  std::string error;
  const std::string display = StartDisplay(&server, &error);
  if (display.empty()) {
    std::fprintf(stderr, "no virtual display: %s\n", error.c_str());
  } else {
    setenv("DISPLAY", (":" + display).c_str(), 1);
    // The server asks for no cookie; none is looked for in the user's home.
    setenv("XAUTHORITY", (std::string(folder) + "/no-xauthority").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    {
      QApplication app(argc, argv);
      result = RUN_ALL_TESTS();
    }
    // Asked to end, the server removes its socket and lock files; killed, it would leave them.
    if (kill(server.pid(), SIGTERM) == 0 &&
        server.Wait(-1, 10000) == platform::ChildProcess::WaitResult::kEnded)
      server.ReapAndRelease();
    else
      server.KillAndRelease();
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return result;
}
