// The main window's line to the runner: starts one runner per job and delivers that job's
// reports. A seam, so that tests can feed reports without any runner.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>

#include "platform/process.h"
#include "platform/window_messages.h"

class QSocketNotifier;
class QTimer;

namespace quorbit {

class RunnerLink : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Hands the command to a new runner. Whatever happens, the job ends with either a
  // JOB_ENDED report or runnerGone(); the job started before is forgotten.
  virtual void StartJob(bool probe, const std::string& commandLine) = 0;

  // Asks the runner at work to stop, without waiting for it. True when it was asked (or,
  // having started nothing yet, ended here): its job is forgotten at once (none of its
  // reports is delivered any more), and done is called from the event loop once the runner
  // has stopped its encoder, or has been ended with it because it did not answer in time.
  // False when no runner window exists: nothing was asked, done is never called, and the job
  // goes on.
  virtual bool BeginStop(std::function<void()> done) = 0;

  // Stops the job in flight and forgets it, without waiting: asked to stop when its runner
  // has a window, let go otherwise.
  void StopAndForget() {
    if (!BeginStop({})) Abandon();
  }

  // Forgets the job in flight without asking it to stop. A runner that was neither told to
  // stop nor done with the job is ended with its encoder.
  virtual void Abandon() = 0;

 signals:
  // A ProgressMessage of the job in flight. For a failed end (JOB_ENDED with a failure value)
  // reason is the runner's word on why, when it said; empty otherwise.
  void report(uint32_t code, int32_t value, const std::string& reason);
  // The job's runner could not be started, ended without reporting the job's end, or was
  // ended because its probe made no progress for too long; reason says which.
  void runnerGone(const std::string& reason);
};

// The real line: the job file, norcel started from appFolder, and for every job a message
// window of its own, so that a late report of an earlier runner can never be taken for
// the current job's.
//
// A probe has a deadline: once its runner has taken the job file, a probe that reports
// nothing new for probeDeadline() is stopped and ends as runnerGone(). Time a runner spends
// waiting before it takes the job does not count. Conversions have no deadline.
class ProcessRunnerLink : public RunnerLink {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kProbeDeadline{30000};
  // How long a stop request may go unanswered, ending the runner included, before the stop
  // is taken as done: the runner's own wait for its encoder (1.2 s) and a margin for a loaded
  // machine.
  static constexpr std::chrono::milliseconds kStopDeadline{4000};
  // How long a runner let go after its job may take to end before it is ended.
  static constexpr std::chrono::milliseconds kRetiredGrace{15000};

  explicit ProcessRunnerLink(const std::string& appFolder, QObject* parent = nullptr);
  ~ProcessRunnerLink() override;

  void StartJob(bool probe, const std::string& commandLine) override;
  bool BeginStop(std::function<void()> done) override;
  void Abandon() override;

  std::chrono::milliseconds probeDeadline() const { return probeDeadline_; }
  // For tests, which cannot wait half a minute per row.
  void setProbeDeadline(std::chrono::milliseconds deadline) { probeDeadline_ = deadline; }

 private:
  struct Job;
  struct StopCall;
  void StopAnswered();
  void OnMessages(Job* job);
  void OnRunnerEnded(Job* job);
  void Retire(std::unique_ptr<Job> job);
  void WatchProbe();
  void EndTree(Job* job);

  std::string appFolder_;
  std::unique_ptr<Job> current_;
  // Runners of forgotten jobs, still to be reaped when they end.
  std::vector<std::unique_ptr<Job>> retired_;
  std::chrono::milliseconds probeDeadline_ = kProbeDeadline;
  QTimer* probeWatch_ = nullptr;
  // The stop request under way: sent on a thread of its own, answered through its notifier,
  // or given up at its deadline.
  std::shared_ptr<StopCall> stopCall_;
  QSocketNotifier* stopAnswer_ = nullptr;
  QTimer* stopDeadline_ = nullptr;
  std::vector<std::function<void()>> stopDone_;
};

}  // namespace quorbit
