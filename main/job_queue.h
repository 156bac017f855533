// The window's job queue: the files added, the probe that lists each of them, and the batch
// that converts the listed ones, one runner job at a time. It holds no widgets: the window
// hands it the user's actions and shows what its signals say, so it runs without a window.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QObject>
#include <QString>

#include "main/dialogs.h"
#include "main/output_profile.h"
#include "main/own_file.h"
#include "main/runner_link.h"
#include "main/unfinished_outputs.h"

namespace quorbit {

// A message box the queue asks the window to show, once the change it reports is made.
struct Notice {
  QString text, caption;
  Dialogs::Icon icon = Dialogs::Icon::None;
  QString details;  // empty for a plain box
};

class JobQueue : public QObject {
  Q_OBJECT

 public:
  // Idle: no job in flight and no batch. Probing: a probe is in flight. ProbingBeforeBatch:
  // Convert was pressed while a probe ran; the batch starts once it has reported. Converting:
  // a batch runs its conversions. Stopping: Stop was pressed and the batch is over once the
  // conversion in flight has stopped (or ended). ShutDown: no job is started any more.
  enum class State { kIdle, kProbing, kProbingBeforeBatch, kConverting, kStopping, kShutDown };

  // One added file. The listed entries come first, in list order (row i of the list is entry
  // i); the waiting ones follow in the order added, the first of them being probed.
  struct Entry {
    std::string filepath;
    int width = 0, height = 0, duration = 0;  // set by a successful probe
    // Tells the entry apart for as long as it is held, so that a probe's result goes to the
    // entry probed whatever happened to the list meanwhile.
    uint64_t id = 0;
  };

  // What a batch converts to, fixed when it starts.
  struct BatchOptions {
    OutputFamily family = OutputFamily::kAvi;
    OutputProfile profile;
    // As typed, trimmed, when handed to Start; ending in '/' once the batch has started.
    std::string outputFolder;
    bool overwrite = true;
  };

  // How a batch ended: its rows, the files that failed with why, and the files skipped for
  // an output of their name that may be unfinished, in order.
  struct BatchEnd {
    int count = 0;  // the rows the batch covers: those listed when Convert was pressed
    std::vector<std::pair<std::string, std::string>> failureReasons;
    std::vector<std::pair<std::string, std::string>> unsure;
    int failures() const { return static_cast<int>(failureReasons.size()); }
    // Rows converted or skipped for a finished output of their name.
    int converted() const { return count - failures() - static_cast<int>(unsure.size()); }
  };

  // How long after starting a runner the window leaves the processors to it: its start is
  // over well before that (a millisecond or two), and it reads its job only 220 ms after it.
  // Work that can wait and that no one sees wait for (decoding a row's picture, the next
  // picture file) waits so long, instead of slowing down the runner's start. Paints never
  // wait: a click is shown at once.
  static constexpr int kRunnerStartGraceMs = 50;

  // runner must outlive the queue.
  explicit JobQueue(RunnerLink* runner, QObject* parent = nullptr);

  // The encoder every job names, and the picture file each probe writes.
  void SetPaths(const std::string& encoderPath, const std::string& thumbPath);
  // The record of unfinished outputs an earlier version may have left (in the system folder).
  void SetUnfinishedRecord(const std::string& recordPath) { unfinished_.Load(recordPath); }

  State state() const { return state_; }
  bool isConverting() const {
    return state_ == State::kConverting || state_ == State::kProbingBeforeBatch ||
           state_ == State::kStopping;
  }
  bool isProbing() const {
    return state_ == State::kProbing || state_ == State::kProbingBeforeBatch;
  }
  const std::vector<Entry>& entries() const { return entries_; }
  int listedCount() const { return listed_; }
  // The batch running or last run: what it converts to, and its length in seconds of the
  // sources (the progress bar's whole).
  const BatchOptions& batchOptions() const { return options_; }
  int64_t batchSeconds() const { return batchSeconds_; }

  // Queues the files for their probes, in order; a name that would break out of its quotes
  // on the encoder's command line is refused with a notice. Nothing is taken after Shutdown.
  void Add(const std::vector<std::string>& paths);
  // Removes listed row `row`. Refused during a batch.
  void Remove(int row);
  // Removes every entry, waiting ones included; the probe in flight is stopped and nothing of
  // its result is applied. Refused during a batch.
  void Clear();
  // Starts the next probe when nothing is in flight and an entry waits.
  void ProbeNext();

  // Convert: starts a batch over the listed rows. Returns the warning to show instead when it
  // cannot start (nothing listed, a missing or unusable output folder); empty when it started.
  QString Start(const BatchOptions& options);
  // Stop: the conversion in flight is asked to stop, without waiting (batchStopping); the
  // batch is over (batchStopped) once it has, what it wrote kept under the output's partial
  // name. A Stop while no runner window exists is carried out when one appears, or ends the
  // batch after the conversion in flight.
  void Stop();

  // The orderly end: the job in flight is stopped, no job is started any more. Runs once.
  void Shutdown();
  // Lets go of the probe's picture file (the spare made ahead of the next probe).
  void DiscardPictureFile() { thumbnail_.Discard(); }

 signals:
  // Entry `row` has been probed and joins the list as its last row, "Ready".
  void rowListed(int row);
  // Listed row `row` is gone (Remove); the rows after it move up by one.
  void rowRemoved(int row);
  // Every row is gone (Clear).
  void rowsCleared();
  // The status of listed row `row` changes; a failed row says why in reason.
  void rowStatusChanged(int row, const QString& status, const QString& reason);
  // The batch's bar: position runs from 0 to the batch's seconds (batchSeconds()).
  void progressChanged(int64_t position);
  // A batch of count rows and seconds of sources has started (Convert) or is over (its end,
  // Stop, shutdown): the window enables its inputs, the button's caption and the bar follow.
  void batchStarted(int count, int64_t seconds);
  // Stop was pressed: the conversion in flight is being stopped.
  void batchStopping();
  void batchStopped();
  void batchEnded(const quorbit::JobQueue::BatchEnd& end);
  // A box to show the user.
  void noticeRaised(const quorbit::Notice& notice);

 private:
  // The handler of the runner's reports.
  void RunnerMessage(uint32_t code, int32_t value, const std::string& reason);
  // The job's runner ended without reporting its end, or could not be started.
  void RunnerGone(const std::string& reason);
  void ProbeResult(int32_t value, std::string reason);
  void CancelProbe();
  int ProbedIndex() const;
  void ConvertFrom(int index);
  void ConversionEnded(int32_t value, std::string reason);
  // The current row is over: its length counts as done and the next row is current. False,
  // with the batch finished, after the last row.
  bool NextRow();
  void RowFailed(const std::string& reason);
  void FinishBatch();
  // What the conversion in flight wrote is kept under its partial name, once its encoder is
  // stopped.
  void KeepPartial();
  // Asks the runner to stop the conversion in flight, once it has a window.
  void SendStop();
  // The conversion in flight has stopped: the batch is over.
  void BatchStopped();

  RunnerLink* runner_;
  std::string encoderPath_, thumbPath_;
  State state_ = State::kIdle;
  std::vector<Entry> entries_;
  int listed_ = 0;
  uint64_t nextId_ = 0;
  uint64_t probedId_ = 0;
  // Why the probe in flight failed before any runner could say (its picture file).
  std::string probeFailure_;
  // The file each probe's picture is written to.
  ThumbnailFile thumbnail_;

  BatchOptions options_;
  int currentIndex_ = 0;
  int64_t batchSeconds_ = 0, doneSeconds_ = 0;
  bool outputExisted_ = false;  // the current output replaces one ("Overwritten")
  std::string currentOutputPath_;
  std::string currentTemporary_;  // what the encoder writes; empty when nothing is in flight
  bool stopSent_ = false;         // Stopping: the runner has been asked
  BatchEnd end_;
  UnfinishedOutputs unfinished_;
};

}  // namespace quorbit
