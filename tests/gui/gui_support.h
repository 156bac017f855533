// What the window tests share: dialogs answered by the test, a runner line the test drives,
// and a main window in a private program folder.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QStringList>

#include "common/progress_message.h"
#include "main/dialogs.h"
#include "main/main_window.h"
#include "main/runner_link.h"
#include "test_support.h"

namespace gui_testing {

struct Message {
  QString text, caption;
  quorbit::Dialogs::Icon icon;
  QString details;  // "Show Details..."; empty for a plain box
};

// Answers every dialog from what the test put in, and records what was shown.
class FakeDialogs : public quorbit::Dialogs {
 public:
  void ShowMessage(QWidget*, const QString& text, const QString& caption, Icon icon) override {
    messages.push_back({text, caption, icon, {}});
    if (onMessage) onMessage();
  }
  void ShowDetailedMessage(QWidget*, const QString& text, const QString& caption, Icon icon,
                           const QString& details) override {
    messages.push_back({text, caption, icon, details});
    if (onMessage) onMessage();
  }
  QStringList ChooseFiles(QWidget*, const QString& title, const QString& filter) override {
    lastTitle = title;
    lastFilter = filter;
    if (fileChoices.empty()) return {};
    QStringList files = fileChoices.front();
    fileChoices.pop_front();
    return files;
  }
  bool BrowseForFolder(QWidget*, const QString& title, QString* folder) override {
    lastTitle = title;
    if (!folderChoice) return false;
    *folder = *folderChoice;
    return true;
  }
  bool OpenInShell(const QUrl& url) override {
    opened.push_back(url.toString(QUrl::FullyEncoded));
    return openerStarts;
  }

  std::vector<Message> messages;
  std::function<void()> onMessage;  // called as each message is shown
  std::deque<QStringList> fileChoices;
  std::optional<QString> folderChoice;
  QStringList opened;        // each URL as the desktop's opener is given it
  bool openerStarts = true;  // false: as on a desktop without a handler
  QString lastTitle, lastFilter;
};

// Records the jobs the window starts; the test plays the runner's part.
class FakeRunner : public quorbit::RunnerLink {
 public:
  struct Job {
    bool probe;
    std::string command;
  };
  void StartJob(bool probe, const std::string& commandLine) override {
    jobs.push_back({probe, commandLine});
  }
  bool BeginStop(std::function<void()> done) override {
    ++stopRequests;
    if (!runnerWindowExists) return false;
    if (done) done();
    return true;
  }
  void Abandon() override { ++abandoned; }
  // A report or the runner's end, delivered as from the runner's socket; then the event loop
  // goes on, and shows what the window queued for it (its boxes).
  void Report(uint32_t code, int32_t value) {
    emit report(code, value, code == common::JOB_ENDED ? std::exchange(reason, {}) : "");
    QCoreApplication::sendPostedEvents();
  }
  void Gone() {
    emit runnerGone(std::exchange(reason, {}));
    QCoreApplication::sendPostedEvents();
  }

  std::vector<Job> jobs;
  int stopRequests = 0, abandoned = 0;
  std::string reason;  // handed out for the next failure
  bool runnerWindowExists = true;
};

// Puts the encoder package the build made into a program folder, as an installation has it.
void InstallEncoderPackage(const std::string& appFolder);

// Processes events until condition holds or the deadline passes.
bool WaitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds timeout = std::chrono::seconds(30));

// The batch is over as its user sees it: the queue has ended it and the window is the user's
// again (its end box, if any, closed).
inline bool BatchOver(const quorbit::TForm1& form) {
  return !form.isConverting() && form.suiaddButton->isEnabled();
}

// Ends form's program from outside as in use: the orderly shutdown installed, `signal` raised
// at this process (0: the event loop is ended directly, as the end of a session does), and
// the event loop run until it ends. False when signals could not be caught or the loop did
// not end within a minute.
bool EndFromOutside(quorbit::TForm1& form, int signal);

// Writes a small JPEG of the given size.
void WriteJpeg(const std::string& path, int width, int height);

// The visible list as rows of its three columns.
std::vector<std::vector<std::string>> VisibleRows(const quorbit::TForm1& form);

}  // namespace gui_testing
