#include "main/runner_link.h"

#include <unistd.h>

#include <cerrno>

#include <thread>
#include <utility>

#include <QSocketNotifier>
#include <QTimer>

#include "common/job_file.h"
#include "common/progress_message.h"
#include "common/reason_file.h"
#include "common/runner_control.h"
#include "platform/folders.h"
#include "platform/process_tree.h"

namespace quorbit {

namespace {

using Clock = std::chrono::steady_clock;

// How often a probe's job file and its deadline are looked at.
constexpr std::chrono::milliseconds kProbeWatchInterval{100};
// The part of the stop deadline kept for a request still blocked after its runner was
// ended, to fail.
constexpr std::chrono::milliseconds kStopUnblock{500};

}  // namespace

struct ProcessRunnerLink::Job {
  uint64_t serial = 0;
  std::unique_ptr<platform::MessageWindow> window;
  platform::ChildProcess runner;
  QSocketNotifier* messages = nullptr;
  QSocketNotifier* ended = nullptr;
  bool endReported = false;
  // The runner answered a stop request: it is ending by itself.
  bool stopAnswered = false;
  bool probe = false;
  platform::WindowHandle handle = 0;  // the window the job's reports go to
  std::string jobFile;
  // The runner has taken the job file: from then on it works on this job.
  bool taken = false;
  Clock::time_point lastNews;

  ~Job() {
    // Notifiers may be mid-signal when a job is forgotten; let the loop delete them. They
    // stop watching now, before the descriptors they watch are closed.
    for (QSocketNotifier* n : {messages, ended}) {
      if (!n) continue;
      n->setEnabled(false);
      n->deleteLater();
    }
  }
};

ProcessRunnerLink::ProcessRunnerLink(const std::string& appFolder, QObject* parent)
    : RunnerLink(parent), appFolder_(appFolder), probeWatch_(new QTimer(this)) {
  probeWatch_->setInterval(kProbeWatchInterval);
  connect(probeWatch_, &QTimer::timeout, this, &ProcessRunnerLink::WatchProbe);
}

ProcessRunnerLink::~ProcessRunnerLink() {
  // Nothing this line started outlives it, whether it was still working or ending.
  if (current_) EndTree(current_.get());
  for (auto& job : retired_) EndTree(job.get());
}

void ProcessRunnerLink::StartJob(bool probe, const std::string& commandLine) {
  static uint64_t serials = 0;
  probeWatch_->stop();
  if (current_) Retire(std::move(current_));
  auto job = std::make_unique<Job>();
  Job* raw = job.get();
  job->serial = ++serials;
  job->probe = probe;
  job->jobFile = common::JobFilePath(platform::SystemFolder());
  job->window = platform::MessageWindow::Open("");
  bool started = false;
  std::string why = "its message window could not be opened";
  if (job->window) {
    job->handle = job->window->handle();
    started = common::WriteJob(appFolder_, probe, job->handle, commandLine, &job->runner, &why);
  }
  current_ = std::move(job);
  if (!started) {
    // Told from the event loop, like every other outcome of a job.
    QTimer::singleShot(0, this, [this, raw, why] {
      if (current_.get() == raw) {
        current_.reset();
        emit runnerGone("the job could not be handed to the runner: " + why);
      }
    });
    return;
  }
  raw->messages = new QSocketNotifier(raw->window->fd(), QSocketNotifier::Read, this);
  connect(raw->messages, &QSocketNotifier::activated, this, [this, raw] { OnMessages(raw); });
  if (raw->runner.pidfd() >= 0) {
    raw->ended = new QSocketNotifier(raw->runner.pidfd(), QSocketNotifier::Read, this);
    connect(raw->ended, &QSocketNotifier::activated, this, [this, raw] { OnRunnerEnded(raw); });
  }
  if (probe) probeWatch_->start();
}

void ProcessRunnerLink::OnMessages(Job* job) {
  if (job != current_.get() || !job->window) return;
  // Collected first and delivered afterwards: a receiver may start the next job, which
  // replaces this one.
  std::vector<std::pair<uint32_t, int32_t>> reports;
  job->window->Dispatch([&](const platform::WindowMessage& m) {
    if (m.message == common::ProgressMessage) reports.emplace_back(m.wParam, m.lParam);
    return 0;
  });
  if (!reports.empty()) job->lastNews = Clock::now();
  for (const auto& [code, value] : reports) {
    if (job != current_.get()) return;
    std::string reason;
    if (code == common::JOB_ENDED) {
      if (job->endReported) continue;
      job->endReported = true;
      // A failed run leaves its reason before it reports; a probe fails without a duration.
      if (job->probe ? value <= 0 : value != 0) reason = common::TakeFailureReason(job->handle);
    }
    emit report(code, value, reason);
  }
}

void ProcessRunnerLink::OnRunnerEnded(Job* job) {
  if (job->ended) job->ended->setEnabled(false);
  if (job == current_.get()) {
    // A runner posts before it ends, so whatever it reported is waiting already.
    OnMessages(job);
    if (job != current_.get()) {
      // The job was replaced while its reports were delivered; it is retired now.
    } else {
      job->runner.ReapAndRelease();
      const bool reported = job->endReported;
      if (!reported) {
        current_.reset();
        emit runnerGone("the runner ended without a report");
      }
      return;
    }
  }
  for (auto it = retired_.begin(); it != retired_.end(); ++it) {
    if (it->get() == job) {
      (*it)->runner.ReapAndRelease();
      retired_.erase(it);
      return;
    }
  }
}

void ProcessRunnerLink::EndTree(Job* job) {
  if (job->ended) job->ended->setEnabled(false);
  platform::KillTreeAndRelease(&job->runner);
}

void ProcessRunnerLink::Retire(std::unique_ptr<Job> job) {
  if (job.get() == current_.get()) probeWatch_->stop();
  if (job->messages) job->messages->setEnabled(false);
  job->window.reset();
  if (!job->runner.held()) return;
  // Ended already, or without a pidfd to watch, or let go in the middle of its job (it
  // would go on with an encoder nobody waits for): ended and reaped now.
  if (job->runner.HasEnded(nullptr) || !job->ended || (!job->endReported && !job->stopAnswered)) {
    EndTree(job.get());
    return;
  }
  // A runner that reported or was told to stop ends by itself; one that does not (it
  // answered for a job that was not its own, or hangs while ending) is ended later.
  const uint64_t serial = job->serial;
  QTimer::singleShot(kRetiredGrace, this, [this, serial] {
    for (auto it = retired_.begin(); it != retired_.end(); ++it) {
      if ((*it)->serial != serial) continue;
      EndTree(it->get());
      retired_.erase(it);
      return;
    }
  });
  retired_.push_back(std::move(job));
}

// The send of one stop request, on a thread of its own: it blocks until the runner answers
// or its window is gone. It holds nothing of the link, so that it may outlive it.
struct ProcessRunnerLink::StopCall {
  platform::Event answered;  // set once the send has returned
};

bool ProcessRunnerLink::BeginStop(std::function<void()> done) {
  // A request already under way answers for this one too.
  if (stopCall_) {
    if (current_) Retire(std::move(current_));
    if (done) stopDone_.push_back(std::move(done));
    return true;
  }
  // Only our own runner is asked: a runner of an earlier quorbit may still be finishing its
  // file while ours waits its turn, without a window of its own yet.
  const pid_t runner = current_ && current_->runner.held() ? current_->runner.pid() : 0;
  if (runner == 0 || current_->runner.HasEnded(nullptr)) return false;
  const platform::WindowHandle found = platform::FindWindowByTitle(common::RunnerWindowTitle);
  if (found == 0 || platform::WindowOwner(found) != runner) {
    // It has read no job and started nothing: ended here, it has stopped.
    EndTree(current_.get());
    current_->stopAnswered = true;
    Retire(std::move(current_));
    if (done) QTimer::singleShot(0, this, std::move(done));
    return true;
  }
  // Told to stop, it ends by itself; forgotten now, it is reaped when it does.
  current_->stopAnswered = true;
  Retire(std::move(current_));

  auto call = std::make_shared<StopCall>();
  if (!call->answered.Create()) {
    // Without a way to hear the answer, the runner is ended with its encoder: stopped.
    for (auto& job : retired_) EndTree(job.get());
    if (done) QTimer::singleShot(0, this, std::move(done));
    return true;
  }
  stopCall_ = call;
  if (done) stopDone_.push_back(std::move(done));
  stopAnswer_ = new QSocketNotifier(call->answered.fd(), QSocketNotifier::Read, this);
  connect(stopAnswer_, &QSocketNotifier::activated, this, &ProcessRunnerLink::StopAnswered);
  // A runner that never answers (stopped, or stuck) is ended with the encoder it started at
  // the deadline, which fails the send; the stop is done a little later whatever the send
  // does.
  stopDeadline_ = new QTimer(this);
  stopDeadline_->setSingleShot(true);
  connect(stopDeadline_, &QTimer::timeout, this, [this] {
    // Only the forgotten: a job started since is not the one stopped.
    for (auto& job : retired_) EndTree(job.get());
    QTimer::singleShot(kStopUnblock, this, [this, call = std::weak_ptr<StopCall>(stopCall_)] {
      if (!call.expired() && stopCall_ == call.lock()) StopAnswered();
    });
  });
  stopDeadline_->start(kStopDeadline - kStopUnblock);
  std::thread([call, runner] {
    common::RequestStop(runner);
    call->answered.Set();
  }).detach();
  return true;
}

void ProcessRunnerLink::StopAnswered() {
  if (!stopCall_) return;
  stopAnswer_->setEnabled(false);
  stopAnswer_->deleteLater();
  stopAnswer_ = nullptr;
  stopDeadline_->stop();
  stopDeadline_->deleteLater();
  stopDeadline_ = nullptr;
  stopCall_.reset();
  // Each callback may start a new job or a new stop.
  for (auto& done : std::exchange(stopDone_, {})) done();
}

void ProcessRunnerLink::Abandon() {
  if (current_) Retire(std::move(current_));
}

void ProcessRunnerLink::WatchProbe() {
  Job* job = current_.get();
  if (!job || !job->probe || !job->runner.held() || job->endReported) {
    probeWatch_->stop();
    return;
  }
  const Clock::time_point now = Clock::now();
  if (!job->taken) {
    // A runner may wait, without limit, for an earlier one to finish before it takes the
    // job; only the time after it has taken it counts.
    if (access(job->jobFile.c_str(), F_OK) == 0 || errno != ENOENT) return;
    job->taken = true;
    job->lastNews = now;
    return;
  }
  if (now - job->lastNews < probeDeadline_) return;
  probeWatch_->stop();
  const platform::WindowHandle handle = job->handle;
  StopAndForget();
  // Whatever the stopped runner may have left for this job is not the reason.
  common::TakeFailureReason(handle);
  emit runnerGone(
      "the source did not answer for " +
      std::to_string(std::chrono::duration_cast<std::chrono::seconds>(probeDeadline_).count()) +
      " s");
}

}  // namespace quorbit
