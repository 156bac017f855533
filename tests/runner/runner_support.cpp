/*
 * Helpers that the runner tests share. A MainWindow wraps a message window and records each
 * progress message that reaches it as a Report. StartJob and StartNorcel launch the runner.
 * WaitForExit polls the child and keeps pumping the window, so reports are gathered while the test
 * waits. WaitForALook and RemoveWindowEntries let tests watch a waiting runner's connections and
 * delete a window's folder entries.
 */
#include "runner_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>

#include <gtest/gtest.h>

#include "common/job_file.h"
#include "common/reason_file.h"
#include "common/runner_control.h"
#include "platform/folders.h"
#include "platform/shell.h"

namespace runner_testing {

using testing_support::ReadWholeFile;
using testing_support::WaitUntil;

std::ostream& operator<<(std::ostream& out, const Report& r) {
  return out << "{" << r.code << ", " << r.value << "}";
}

MainWindow::MainWindow() : window_(platform::MessageWindow::Open("")) {
  if (!window_) throw std::runtime_error("cannot open the test's main window");
}

void MainWindow::Pump() {
  window_->Dispatch([this](const platform::WindowMessage& m) {
    // The code comes in wParam and the value in lParam. Any other message records a test failure,
    // but pumping goes on.
    if (m.message == common::ProgressMessage)
      reports_.push_back({m.wParam, m.lParam});
    else
      ADD_FAILURE() << "unexpected message " << m.message << " at the main window";
    return 0;
  });
}

bool MainWindow::WaitFor(uint32_t code, std::chrono::milliseconds timeout) {
  return WaitUntil(
      [&] {
        // Pumping inside the predicate collects reports that arrive during the wait. Count scans
        // every report, so one already held returns true at once.
        Pump();
        return Count(code) > 0;
      },
      timeout);
}

std::vector<uint32_t> MainWindow::codes() const {
  std::vector<uint32_t> out;
  for (const Report& r : reports_) out.push_back(r.code);
  return out;
}

size_t MainWindow::Count(uint32_t code) const {
  size_t n = 0;
  for (const Report& r : reports_) n += r.code == code;
  return n;
}

platform::ChildProcess StartJob(platform::WindowHandle window, bool probe,
                                const std::string& commandLine) {
  platform::ChildProcess norcel;
  std::string error;
  // A failed write is recorded as a test failure rather than thrown, and norcel is returned as
  // WriteJob left it.
  if (!common::WriteJob(QUORBIT_APP_DIR, probe, window, commandLine, &norcel, &error))
    ADD_FAILURE() << error;
  return norcel;
}

platform::ChildProcess StartNorcel() {
  platform::ChildProcess norcel;
  std::string error;
  if (!platform::StartDetached({kNorcel}, &norcel, &error)) ADD_FAILURE() << error;
  return norcel;
}

bool WaitForExit(platform::ChildProcess* norcel, MainWindow* main,
                 std::chrono::milliseconds timeout) {
  bool ended = WaitUntil(
      [&] {
        if (main) main->Pump();
        return norcel->HasEnded(nullptr);
      },
      timeout);
  // The child is reaped only once it has ended. On timeout the caller still owns it and must kill
  // it.
  if (ended) norcel->ReapAndRelease();
  // This last pump picks up reports that were sent just before the exit.
  if (main) main->Pump();
  return ended;
}

bool WaitForALook(platform::MessageWindow* window, std::chrono::milliseconds timeout) {
  // Pending messages are drained first, so readability afterwards means a new connection.
  window->Dispatch([](const platform::WindowMessage&) { return 0; });
  pollfd looked{window->fd(), POLLIN, 0};
  // poll returns 1 only when the single descriptor is readable, 0 on timeout and -1 on error.
  const bool seen = poll(&looked, 1, static_cast<int>(timeout.count())) == 1;
  window->Dispatch([](const platform::WindowMessage&) { return 0; });
  return seen;
}

int RemoveWindowEntries(platform::WindowHandle handle) {
  // A window's socket is "<handle>.sock", its title "t<title in hex>-<handle>".
  const std::string dir = platform::SystemFolder() + "windows/";
  const std::string sock = std::to_string(handle) + ".sock";
  const std::string titleEnd = "-" + std::to_string(handle);
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) names.push_back(e->d_name);
    closedir(d);
  }
  int removed = 0;
  for (const std::string& name : names) {
    // With handle 42, titleEnd is "-42": "tABC-42" matches, but "tABC-142" does not, because its
    // last three characters are "142".
    const bool title = name[0] == 't' && name.size() > titleEnd.size() &&
                       name.compare(name.size() - titleEnd.size(), titleEnd.size(), titleEnd) == 0;
    // An entry that cannot be unlinked is not counted.
    if ((name == sock || title) && unlink((dir + name).c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace runner_testing
