#include "main/job_queue.h"

#include <QFile>
#include <QTimer>

#include "common/progress_message.h"
#include "main/command_line.h"
#include "main/jpeg_size.h"
#include "main/local_path.h"
#include "main/probe_text.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace quorbit {

JobQueue::JobQueue(RunnerLink* runner, QObject* parent) : QObject(parent), runner_(runner) {
  connect(runner_, &RunnerLink::report, this,
          [this](uint32_t code, int32_t value, const std::string& reason) {
            RunnerMessage(code, value, reason);
          });
  connect(runner_, &RunnerLink::runnerGone, this, &JobQueue::RunnerGone);
}

void JobQueue::SetPaths(const std::string& encoderPath, const std::string& thumbPath) {
  encoderPath_ = encoderPath;
  thumbPath_ = thumbPath;
  thumbnail_.SetPath(thumbPath);
}

// ---- The list ------------------------------------------------------------------------------

void JobQueue::Add(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    // Such a path would break out of its quotes on the encoder's command line.
    if (!IsSafeSourcePath(path)) {
      emit noticeRaised({"Failed to load: " + Text(path), "Warning", Dialogs::Icon::None, {}});
      continue;
    }
    Entry entry;
    entry.filepath = path;
    entry.id = ++nextId_;
    entries_.push_back(entry);
  }
  ProbeNext();
}

void JobQueue::Remove(int row) {
  if (isConverting() || row < 0 || row >= listed_) return;
  entries_.erase(entries_.begin() + row);
  --listed_;
}

void JobQueue::Clear() {
  if (isConverting()) return;
  // The probe of a file no longer listed would only be waited for: a source that blocks
  // would hold the queue.
  if (state_ == State::kProbing) CancelProbe();
  entries_.clear();
  listed_ = 0;
}

// ---- Probes --------------------------------------------------------------------------------

void JobQueue::ProbeNext() {
  // One job at a time: a probe in flight is never doubled, and probes wait during a batch.
  if (state_ != State::kIdle) return;
  const size_t i = static_cast<size_t>(listed_);
  if (i >= entries_.size()) return;
  state_ = State::kProbing;
  probedId_ = entries_[i].id;
  const uint64_t id = probedId_;
  // The encoder writes the picture into a file of our own, made new here: whatever else
  // stood at its name (a link to one of the user's files, say) is gone and never written.
  std::string why;
  if (!thumbnail_.MakeNew(&why)) {
    probeFailure_ = "the thumbnail " + thumbPath_ + " could not be made: " + why;
    QTimer::singleShot(0, this, [this, id] {
      if (isProbing() && probedId_ == id) ProbeResult(0, {});
    });
    return;
  }
  runner_->StartJob(true, BuildProbeCommandLine(encoderPath_, entries_[i].filepath, thumbPath_));
  // Once the runner has started: the file the last probe wrote is freed, and the next
  // probe's file made.
  QTimer::singleShot(kRunnerStartGraceMs, this, [this, id] {
    thumbnail_.ReleaseOld();
    if (isProbing() && probedId_ == id) thumbnail_.PrepareSpare();
  });
}

int JobQueue::ProbedIndex() const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].id == probedId_) return static_cast<int>(i);
  return -1;
}

void JobQueue::CancelProbe() {
  state_ = state_ == State::kProbingBeforeBatch ? State::kConverting : State::kIdle;
  probedId_ = 0;
  // Stopped when its runner answers, ended with its encoder otherwise; either way forgotten.
  runner_->StopAndForget();
}

void JobQueue::ProbeResult(int32_t value, std::string reason) {
  const bool batchWaiting = state_ == State::kProbingBeforeBatch;
  state_ = batchWaiting ? State::kConverting : State::kIdle;
  const int probed = ProbedIndex();
  probedId_ = 0;
  // The probed entry is the first one not yet listed; one that is gone gets nothing.
  if (probed >= 0 && probed == listed_) {
    Entry& entry = entries_[static_cast<size_t>(probed)];
    if (value > 0) {
      // A source without a picture (sound only) has a duration but gives no thumbnail; it
      // converts all the same, and its size is unknown.
      int width = 0, height = 0;
      if (!ReadJpegSize(thumbPath_, &width, &height) || width <= 0 || height <= 0)
        width = height = 0;
      entry.width = width;
      entry.height = height;
      entry.duration = value;
      ++listed_;
      emit rowListed(probed);
    } else {
      if (!probeFailure_.empty()) reason = probeFailure_;
      if (reason.empty()) reason = "the encoder found no duration";
      const std::string source = entry.filepath;
      entries_.erase(entries_.begin() + probed);
      emit noticeRaised(
          {"Failed to load: " + Text(source), "Warning", Dialogs::Icon::None, Text(reason)});
    }
  }
  probeFailure_.clear();
  if (batchWaiting)
    ConvertFrom(0);
  else
    ProbeNext();
}

// ---- The batch -----------------------------------------------------------------------------

QString JobQueue::Start(const BatchOptions& options) {
  if (state_ == State::kShutDown || isConverting()) return {};
  if (listed_ == 0) return "No flv file added!";
  const std::string folder = platform::WithTrailingSlash(options.outputFolder);
  if (options.outputFolder.empty() || !platform::IsFolder(folder))
    return "The output directory does not exists!";
  // The output path is quoted on the encoder's command line; a quote or a line break in the
  // folder's name would end the quotes and carry options of its own.
  if (!IsSafeSourcePath(folder))
    return "The name of the output directory cannot be used: it holds a double quote or a line "
           "break.";
  options_ = options;
  outputFolder_ = folder;
  batchCount_ = listed_;
  end_ = BatchEnd{};
  end_.count = batchCount_;
  end_.outputFolder = outputFolder_;
  batchSeconds_ = 0;
  doneSeconds_ = 0;
  for (int i = 0; i < batchCount_; ++i) batchSeconds_ += entries_[static_cast<size_t>(i)].duration;
  currentIndex_ = 0;
  // A probe still running reports first; its result is applied outside the batch.
  const bool waitForProbe = state_ == State::kProbing;
  state_ = waitForProbe ? State::kProbingBeforeBatch : State::kConverting;
  emit progressRangeChanged(batchSeconds_);
  emit batchStarted(batchCount_, batchSeconds_);
  if (!waitForProbe) ConvertFrom(0);
  return {};
}

void JobQueue::ConvertFrom(int index) {
  currentIndex_ = index;
  for (;;) {
    const Entry& entry = entries_[static_cast<size_t>(currentIndex_)];
    const std::string outputPath = OutputPathFor(options_.family, outputFolder_, entry.filepath);
    // An output a conversion left unfinished (stopped, or either program ended under it, in
    // this run or an earlier one) is never taken for a converted file.
    const bool unfinished = unfinished_.IsUnfinished(outputPath);
    std::string why;
    if (platform::IsLink(outputPath)) {
      // Someone else's doing: written through, it would overwrite whatever it points at, and
      // it is not ours to remove.
      why = "a symbolic link stands at the output file's name " + outputPath;
    } else if (platform::Exists(outputPath)) {
      if (!options_.overwrite && !unfinished) {
        emit rowStatusChanged(currentIndex_, "Skipped", {});
        if (!NextRow()) return;
        continue;
      }
      platform::DeleteFile(outputPath);
      outputExisted_ = true;
    } else {
      outputExisted_ = false;
    }
    // The encoder's -y opens the file made here, new and ours; a link or file someone put at
    // the output's name is never followed or written through.
    if (why.empty() && !CreateOwnFile(outputPath, 0644, &why))
      why = "the output file " + outputPath + " could not be made: " + why;
    // Unfinished until its end report says otherwise, whatever ends the run before it.
    if (why.empty()) unfinished_.Started(outputPath);
    if (!why.empty()) {
      RowFailed(why);
      if (!NextRow()) return;
      continue;
    }
    currentDuration_ = entry.duration;
    currentOutputPath_ = outputPath;
    runner_->StartJob(
        false, BuildCommandLine(options_.family, options_.profile, encoderPath_, entry.filepath,
                                outputPath, FrameSize{entry.width, entry.height}));
    return;
  }
}

void JobQueue::RowFailed(const std::string& reason) {
  emit rowStatusChanged(currentIndex_, "Failed", Text(reason));
  ++end_.failures;
  end_.failureReasons.emplace_back(entries_[static_cast<size_t>(currentIndex_)].filepath, reason);
}

void JobQueue::ConversionEnded(int32_t value, std::string reason) {
  // Refused, failed, or "succeeded" without leaving an output: the row says so, and what
  // the run left at the output's name goes, so that no later batch takes it for a result.
  unfinished_.Ended(currentOutputPath_);
  if (value < 0 || platform::FileSize(currentOutputPath_) <= 0) {
    if (reason.empty()) reason = value < 0 ? "the encoder failed" : "the encoder wrote no output";
    platform::DeleteFile(currentOutputPath_);
    RowFailed(reason);
  } else {
    emit rowStatusChanged(currentIndex_, outputExisted_ ? "Overwritten" : "Done", {});
  }
  if (NextRow()) ConvertFrom(currentIndex_);
}

bool JobQueue::NextRow() {
  currentDuration_ = entries_[static_cast<size_t>(currentIndex_)].duration;
  doneSeconds_ += currentDuration_;
  emit progressChanged(doneSeconds_);
  ++currentIndex_;
  if (currentIndex_ < batchCount_) return true;
  FinishBatch();
  return false;
}

void JobQueue::FinishBatch() {
  state_ = State::kIdle;
  emit batchEnded(end_);
  ProbeNext();  // files added during the batch wait no longer
}

void JobQueue::Stop() {
  if (state_ == State::kProbingBeforeBatch) {
    // The batch has not started a job yet; the probe in flight goes on.
    state_ = State::kProbing;
  } else if (state_ == State::kConverting) {
    // Between two runners the click is lost.
    // The partly written file stays, known for what it is since its conversion started.
    if (!runner_->StopAndForget(RunnerLink::Forget::kIfStopped)) return;
    state_ = State::kIdle;
  } else {
    return;
  }
  emit batchStopped();
  ProbeNext();
}

// ---- Reports -------------------------------------------------------------------------------

void JobQueue::RunnerMessage(uint32_t code, int32_t value, const std::string& reason) {
  if (code == common::JOB_PROGRESS) {
    // A late report of the run before is applied to the current row until its own first
    // report replaces it.
    if (state_ != State::kConverting) return;
    const int64_t percent = static_cast<int64_t>(value) * 100 / currentDuration_;
    emit rowStatusChanged(currentIndex_, QString::number(percent) + "%", {});
    emit progressChanged(doneSeconds_ + value);
    return;
  }
  if (code != common::JOB_ENDED) return;
  // An end report with no job of ours in flight is late, from a runner already let go.
  if (isProbing())
    ProbeResult(value, reason);
  else if (state_ == State::kConverting)
    ConversionEnded(value, reason);
}

void JobQueue::RunnerGone(const std::string& reason) {
  // The runner never told how the job ended: it failed.
  if (isProbing())
    ProbeResult(0, reason);
  else if (state_ == State::kConverting)
    ConversionEnded(common::JOB_REFUSED, reason);
}

void JobQueue::Shutdown() {
  if (state_ == State::kShutDown) return;
  const bool jobInFlight = isProbing() || state_ == State::kConverting;
  const bool batch = isConverting();
  // From here on no job is started: nothing may outlive the program.
  state_ = State::kShutDown;
  probedId_ = 0;
  // A runner told to stop ends by itself; one that was not is ended here with its encoder.
  if (jobInFlight)
    runner_->StopAndForget();
  else
    runner_->Abandon();
  if (batch) emit batchStopped();
}

}  // namespace quorbit
