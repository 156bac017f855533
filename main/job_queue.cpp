#include "main/job_queue.h"

#include <QPointer>
#include <QTimer>

#include "common/progress_message.h"
#include "main/command_line.h"
#include "main/jpeg_size.h"
#include "main/local_path.h"
#include "main/output_files.h"
#include "main/probe_text.h"
#include "main/ui_language.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace quorbit {

JobQueue::JobQueue(RunnerLink* runner, QObject* parent) : QObject(parent), runner_(runner) {
  connect(runner_, &RunnerLink::report, this, &JobQueue::RunnerMessage);
  connect(runner_, &RunnerLink::runnerGone, this, &JobQueue::RunnerGone);
}

void JobQueue::SetPaths(const std::string& encoderPath, const std::string& thumbPath) {
  encoderPath_ = encoderPath;
  thumbPath_ = thumbPath;
  thumbnail_.SetPath(thumbPath);
}

// ---- The list ------------------------------------------------------------------------------

void JobQueue::Add(const std::vector<std::string>& paths) {
  if (state_ == State::kShutDown) return;
  for (const std::string& path : paths) {
    // Such a path would break out of its quotes on the encoder's command line.
    if (!IsSafeSourcePath(path)) {
      emit noticeRaised({tr("Failed to load: %1").arg(Text(path)), tr("Warning"),
                         Dialogs::Icon::None,
                         tr("its name holds a double quote or a line break, which the encoder "
                            "cannot be given; rename the file to add it")});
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
  emit rowRemoved(row);
}

void JobQueue::Clear() {
  if (isConverting()) return;
  // The probe of a file no longer listed would only be waited for: a source that blocks
  // would hold the queue.
  if (state_ == State::kProbing) CancelProbe();
  entries_.clear();
  listed_ = 0;
  emit rowsCleared();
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
      emit noticeRaised({tr("Failed to load: %1").arg(Text(source)), tr("Warning"),
                         Dialogs::Icon::None, ReasonText(reason)});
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
  if (listed_ == 0) return tr("No flv file added!");
  std::string folder = platform::WithTrailingSlash(options.outputFolder);
  if (options.outputFolder.empty() || !platform::IsFolder(folder))
    return tr("The output directory does not exists!");
  // The output path is quoted on the encoder's command line; a quote or a line break in the
  // folder's name would end the quotes and carry options of its own.
  if (!IsSafeSourcePath(folder))
    return tr(
        "The name of the output directory cannot be used: it holds a double quote or a "
        "line break.");
  options_ = options;
  options_.outputFolder = std::move(folder);
  end_ = BatchEnd{};
  end_.count = listed_;
  batchSeconds_ = 0;
  doneSeconds_ = 0;
  for (int i = 0; i < end_.count; ++i) batchSeconds_ += entries_[static_cast<size_t>(i)].duration;
  currentIndex_ = 0;
  // What a program killed under its conversion left in this folder.
  RemoveStaleTemporaries(options_.outputFolder);
  // A probe still running reports first; its result is applied outside the batch.
  const bool waitForProbe = state_ == State::kProbing;
  state_ = waitForProbe ? State::kProbingBeforeBatch : State::kConverting;
  emit batchStarted(end_.count, batchSeconds_);
  if (!waitForProbe) ConvertFrom(0);
  return {};
}

void JobQueue::ConvertFrom(int index) {
  currentIndex_ = index;
  for (;;) {
    const Entry& entry = entries_[static_cast<size_t>(currentIndex_)];
    const std::string outputPath =
        OutputPathFor(options_.family, options_.outputFolder, entry.filepath);
    std::string why;
    if (platform::IsLink(outputPath)) {
      // Someone else's doing, and not ours to replace.
      why = "a symbolic link stands at the output file's name " + outputPath;
    } else if (platform::IsFolder(outputPath)) {
      why = "a folder stands at the output file's name " + outputPath;
    } else if (platform::Exists(outputPath)) {
      if (!options_.overwrite) {
        // Outputs are only ever given their name whole; but a record an earlier version kept
        // may name this one as cut short, and then it is not called converted.
        if (unfinished_.MayBeUnfinished(outputPath)) {
          const std::string reason =
              "a file of this name exists and may be unfinished; tick overwrite to convert it "
              "again";
          emit rowStatusChanged(currentIndex_, tr("Skipped"), ReasonText(reason));
          end_.unsure.emplace_back(entry.filepath, reason);
        } else {
          emit rowStatusChanged(currentIndex_, tr("Skipped"), {});
        }
        if (!NextRow()) return;
        continue;
      }
      // Replaced only once the new one is whole.
      outputExisted_ = true;
    } else {
      outputExisted_ = false;
    }
    // The encoder's -y opens the temporary made here, new and ours.
    std::string temporary;
    if (why.empty()) MakeTemporaryOutput(outputPath, &temporary, &why);
    if (!why.empty()) {
      RowFailed(why);
      if (!NextRow()) return;
      continue;
    }
    currentOutputPath_ = outputPath;
    currentTemporary_ = temporary;
    runner_->StartJob(
        false, BuildCommandLine(options_.family, options_.profile, encoderPath_, entry.filepath,
                                temporary, FrameSize{entry.width, entry.height}));
    return;
  }
}

void JobQueue::RowFailed(const std::string& reason) {
  emit rowStatusChanged(currentIndex_, tr("Failed"), ReasonText(reason));
  end_.failureReasons.emplace_back(entries_[static_cast<size_t>(currentIndex_)].filepath, reason);
}

void JobQueue::ConversionEnded(int32_t value, std::string reason) {
  const std::string temporary = std::move(currentTemporary_);
  currentTemporary_.clear();
  // Refused, failed, or "succeeded" without leaving an output: the row says so, and what the
  // run wrote goes; the output's own name is left as it was.
  if (value < 0 || platform::FileSize(temporary) <= 0) {
    if (reason.empty()) reason = value < 0 ? "the encoder failed" : "the encoder wrote no output";
    platform::DeleteFile(temporary);
    RowFailed(reason);
  } else if (std::string why;
             !PutOutputInPlace(temporary, currentOutputPath_, options_.overwrite, &why)) {
    platform::DeleteFile(temporary);
    RowFailed(why);
  } else {
    emit rowStatusChanged(currentIndex_, outputExisted_ ? tr("Overwritten") : tr("Done"), {});
  }
  // Ended before a Stop could reach it: the batch ends with it.
  if (state_ == State::kStopping) {
    BatchStopped();
    return;
  }
  if (NextRow()) ConvertFrom(currentIndex_);
}

bool JobQueue::NextRow() {
  doneSeconds_ += entries_[static_cast<size_t>(currentIndex_)].duration;
  emit progressChanged(doneSeconds_);
  ++currentIndex_;
  if (currentIndex_ < end_.count) return true;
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
    emit batchStopped();
    return;
  }
  if (state_ != State::kConverting) return;
  state_ = State::kStopping;
  emit batchStopping();
  SendStop();
}

void JobQueue::SendStop() {
  QPointer<JobQueue> self(this);
  stopSent_ = true;
  // Without a runner window (the last one has ended and its report is on its way, or the
  // next has not opened its window yet) the request waits for a sign of one.
  if (!runner_->BeginStop([self] {
        if (self && self->state_ == State::kStopping) self->BatchStopped();
      }))
    stopSent_ = false;
}

void JobQueue::BatchStopped() {
  state_ = State::kIdle;
  stopSent_ = false;
  KeepPartial();
  emit batchStopped();
  ProbeNext();  // files added during the batch wait no longer
}

// ---- Reports -------------------------------------------------------------------------------

void JobQueue::RunnerMessage(uint32_t code, int32_t value, const std::string& reason) {
  if (state_ == State::kStopping && !stopSent_ &&
      (code == common::JOB_STARTED || code == common::JOB_PROGRESS)) {
    // The runner's window is there now.
    SendStop();
    return;
  }
  if (code == common::JOB_PROGRESS) {
    // A late report of the run before is applied to the current row until its own first
    // report replaces it.
    if (state_ != State::kConverting) return;
    const int64_t percent =
        static_cast<int64_t>(value) * 100 / entries_[static_cast<size_t>(currentIndex_)].duration;
    emit rowStatusChanged(currentIndex_, QString::number(percent) + "%", {});
    emit progressChanged(doneSeconds_ + value);
    return;
  }
  if (code != common::JOB_ENDED) return;
  // An end report with no job of ours in flight is late, from a runner already let go.
  if (isProbing())
    ProbeResult(value, reason);
  else if (isConverting())
    ConversionEnded(value, reason);
}

void JobQueue::RunnerGone(const std::string& reason) {
  // The runner never told how the job ended: it failed.
  if (isProbing())
    ProbeResult(0, reason);
  else if (isConverting())
    ConversionEnded(common::JOB_REFUSED, reason);
}

void JobQueue::Shutdown() {
  if (state_ == State::kShutDown) return;
  const bool jobInFlight = isProbing() || isConverting();
  const bool batch = isConverting();
  // From here on no job is started: nothing may outlive the program.
  state_ = State::kShutDown;
  probedId_ = 0;
  // A runner told to stop ends by itself; one that was not is ended here with its encoder.
  if (jobInFlight)
    runner_->StopAndForget();
  else
    runner_->Abandon();
  KeepPartial();
  if (batch) emit batchStopped();
}

void JobQueue::KeepPartial() {
  if (currentTemporary_.empty()) return;
  std::string keptAs;
  KeepPartialOutput(currentTemporary_, currentOutputPath_, &keptAs);
  currentTemporary_.clear();
}

}  // namespace quorbit
