#include "runner/encoder_process.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "common/encoder_reports.h"
#include "common/progress_message.h"
#include "common/reason_file.h"

namespace runner {

namespace {
// How long the end report waits for the child's output and error output to run dry after
// the child has ended. A grandchild that keeps the pipes open cannot hold the report longer
// than this.
constexpr int kDrainMs = 1000;

// Waits until fd is readable or the stop event is set. True when fd is readable.
bool WaitReadable(int fd, int stopFd) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
  for (;;) {
    int n = poll(fds, 2, -1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (fds[1].revents) return false;
    return true;  // data, end of file or an error: the read tells which
  }
}
}  // namespace

EncoderProcess::~EncoderProcess() {
  if (HoldsAnything()) Stop();
}

void EncoderProcess::OnStarted(const std::string&) {}
void EncoderProcess::OnOutputText(const std::string&) {}
void EncoderProcess::OnProgressText(const std::string&) {}
void EncoderProcess::OnExited() {}

void EncoderProcess::Pause(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool EncoderProcess::HoldsAnything() const {
  // Only the owner's thread starts and joins the threads, so those fields need no lock;
  // the child may be released by the exit waiter meanwhile.
  if (outputReader.joinable() || errorReader.joinable() || exitWaiter.joinable()) return true;
  {
    std::lock_guard<std::mutex> lock(processMutex_);
    if (process.held()) return true;
  }
  return stopEvent.held() || errorPipeDone.held() || outputPipeDone.held() || childStdIn.held() ||
         childStdOut.held() || childStdErr.held() || stdInWrite.held() || stdOutRead.held() ||
         stdErrRead.held();
}

bool EncoderProcess::HoldsChild() const {
  std::lock_guard<std::mutex> lock(processMutex_);
  return process.held();
}

template <typename F>
void EncoderProcess::Report(F notify) {
  std::lock_guard<std::mutex> lock(reportMutex_);
  if (running.load()) notify();
}

bool EncoderProcess::ClaimEnd() {
  int expected = 1;
  return running.compare_exchange_strong(expected, 0);
}

std::string EncoderProcess::Capture() const {
  std::lock_guard<std::mutex> lock(captureMutex_);
  return capture_;
}

std::string EncoderProcess::Tail() const {
  std::lock_guard<std::mutex> lock(captureMutex_);
  return tail_;
}

platform::ChildProcess EncoderProcess::LaunchChild(const std::string& commandLine,
                                                   int standardOutput, int standardInput,
                                                   int standardError, bool /*showConsole*/) {
  platform::ChildProcess child;
  platform::LaunchOptions options;
  options.killOnParentDeath = true;
  std::string error;
  if (!platform::LaunchCommandLine(commandLine, standardInput, standardOutput, standardError,
                                   options, &child, &error)) {
    return platform::ChildProcess();
  }
  return child;
}

bool EncoderProcess::Start(const std::string& commandLine, bool showConsole) {
  platform::CreatePipe(&childStdIn, &stdInWrite);
  platform::CreatePipe(&stdOutRead, &childStdOut);
  platform::CreatePipe(&stdErrRead, &childStdErr);
  running = 1;
  process =
      LaunchChild(commandLine, childStdOut.get(), childStdIn.get(), childStdErr.get(), showConsole);
  // The child holds its own copies now. Ours go at once, so that the readers see the end of
  // their pipes when the child (and anything it started) has ended.
  childStdIn.Close();
  childStdOut.Close();
  childStdErr.Close();
  if (!process.held()) return false;

  stopEvent.Create();
  errorPipeDone.Create();
  outputPipeDone.Create();
  // Reported before the threads exist, so it is always the run's first report.
  OnStarted(commandLine);
  outputReader = std::thread(ReadOutputPipe, this);
  errorReader = std::thread(ReadErrorPipe, this);
  exitWaiter = std::thread(WaitForEnd, this);
  return true;
}

int EncoderProcess::ReadOutputPipe(EncoderProcess* self) {
  char buffer[kChunkSize + 4];
  while (self->running.load()) {
    if (!WaitReadable(self->stdOutRead.get(), self->stopEvent.fd())) break;
    ssize_t n = read(self->stdOutRead.get(), buffer, kChunkSize);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;  // every writer is gone, or the pipe failed
    buffer[n] = '\0';
    const std::string text(buffer);
    // Output text ends the run, unless the run has already ended otherwise: then its end
    // has been reported (or is not to be), and this text is no news.
    std::lock_guard<std::mutex> lock(self->reportMutex_);
    if (self->ClaimEnd()) self->OnOutputText(text);
  }
  self->outputPipeDone.Set();
  return 0;
}

int EncoderProcess::ReadErrorPipe(EncoderProcess* self) {
  {
    std::lock_guard<std::mutex> lock(self->captureMutex_);
    self->capture_.clear();
    self->tail_.clear();
  }
  char buffer[kChunkSize + 4];
  while (self->running.load()) {
    if (!WaitReadable(self->stdErrRead.get(), self->stopEvent.fd())) break;
    ssize_t n = read(self->stdErrRead.get(), buffer, kChunkSize);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    buffer[n] = '\0';
    // Chunks are text: anything after a zero byte is not looked at.
    const std::string_view chunk(buffer, std::strlen(buffer));
    {
      std::lock_guard<std::mutex> lock(self->captureMutex_);
      self->tail_.append(chunk);
      if (self->tail_.size() > kTailCapacity)
        self->tail_.erase(0, self->tail_.size() - kTailCapacity);
    }
    if (self->probe) {
      std::lock_guard<std::mutex> lock(self->captureMutex_);
      const size_t room = kCaptureCapacity - 1 - self->capture_.size();
      self->capture_.append(chunk.substr(0, room));
    } else if (auto text = common::ProgressTextOfChunk(chunk)) {
      const std::string value(*text);
      self->Report([&] { self->OnProgressText(value); });
    }
  }
  self->errorPipeDone.Set();
  return 0;
}

int EncoderProcess::WaitForEnd(EncoderProcess* self) {
  using Result = platform::ChildProcess::WaitResult;
  if (self->process.Wait(self->stopEvent.fd(), -1) == Result::kEnded) {
    // Let both readers take in what the child wrote before it ended: the capture is then
    // complete, no progress report can follow the end report, and output text written
    // just before the end stops the run as any output text does.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDrainMs);
    for (;;) {
      if (self->stopEvent.IsSet() || (self->errorPipeDone.IsSet() && self->outputPipeDone.IsSet()))
        break;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd fds[3] = {{self->errorPipeDone.IsSet() ? -1 : self->errorPipeDone.fd(), POLLIN, 0},
                       {self->outputPipeDone.IsSet() ? -1 : self->outputPipeDone.fd(), POLLIN, 0},
                       {self->stopEvent.fd(), POLLIN, 0}};
      poll(fds, 3, static_cast<int>(left.count()) + 1);
    }
    int status = 0;
    self->process.HasEnded(&status);
    bool claimed;
    {
      std::lock_guard<std::mutex> lock(self->reportMutex_);
      claimed = self->ClaimEnd();
      if (claimed) self->exitStatus_ = status;
    }
    if (claimed) {
      {
        // Also ends whatever the child left running in its group, before anyone hears of
        // the end and starts the next encoder.
        std::lock_guard<std::mutex> lock(self->processMutex_);
        self->process.KillAndRelease();
      }
      self->OnExited();
    }
  }
  return 0;
}

bool EncoderProcess::StopAndClaimEnd() {
  bool claimed;
  {
    std::lock_guard<std::mutex> lock(reportMutex_);
    claimed = ClaimEnd();
  }
  Stop();
  return claimed;
}

void EncoderProcess::Stop() {
  {
    std::lock_guard<std::mutex> lock(reportMutex_);
    // The run ends here without a report, whoever else was about to claim its end.
    running = 0;
  }
  if (stopEvent.held()) stopEvent.Set();
  Pause(500);
  {
    // The child first, so that nothing new is written; it is reaped once the exit waiter,
    // which may still be looking at it, has ended.
    std::lock_guard<std::mutex> lock(processMutex_);
    if (process.held()) {
      ::kill(-process.pid(), SIGKILL);
      ::kill(process.pid(), SIGKILL);
    }
  }
  if (exitWaiter.joinable()) exitWaiter.join();
  {
    std::lock_guard<std::mutex> lock(processMutex_);
    process.KillAndRelease();
  }
  // The readers wake on the stop event; they are never killed.
  if (outputReader.joinable()) outputReader.join();
  if (errorReader.joinable()) errorReader.join();
  childStdIn.Close();
  childStdOut.Close();
  childStdErr.Close();
  Pause(100);
  stdInWrite.Close();
  stdOutRead.Close();
  stdErrRead.Close();
  Pause(100);
  stopEvent.Close();
  errorPipeDone.Close();
  outputPipeDone.Close();
}

// ---- JobReporter -------------------------------------------------------------------------

JobReporter::~JobReporter() {
  // Here, while the notifications are still this class's: the threads must be gone before
  // the object stops being a JobReporter.
  if (HoldsAnything()) Stop();
}

namespace {
// The source (the item after the first -i) and the output (the last item) of a command line.
common::RunPaths PathsOf(const std::string& commandLine) {
  const std::vector<std::string> items = platform::SplitCommandLine(commandLine);
  common::RunPaths paths;
  for (size_t i = 1; i + 1 < items.size(); ++i) {
    if (items[i] == "-i") {
      paths.source = items[i + 1];
      break;
    }
  }
  if (items.size() > 1) paths.output = items.back();
  return paths;
}
}  // namespace

void JobReporter::OnStarted(const std::string& commandLine) {
  const common::RunPaths paths = PathsOf(commandLine);
  source_ = paths.source;
  output_ = paths.output;
  if (!probe) {
    std::lock_guard<std::mutex> lock(stallMutex_);
    stall_.Start(SteadyClock::now(), stallDeadline);
  }
  platform::PostWindowMessage(mainWindow, common::ProgressMessage, common::JOB_STARTED, 0);
}

void JobReporter::OnOutputText(const std::string&) {
  platform::PostWindowMessage(mainWindow, common::ProgressMessage, common::JOB_STOP, 0);
  if (runOver) runOver->Set();
}

void JobReporter::OnProgressText(const std::string& text) {
  // A value without digits (N/A) or a negative one is no progress at all.
  if (auto seconds = common::ProgressSeconds(text)) {
    {
      std::lock_guard<std::mutex> lock(stallMutex_);
      stall_.Position(*seconds, SteadyClock::now());
    }
    platform::PostWindowMessage(mainWindow, common::ProgressMessage, common::JOB_PROGRESS,
                                *seconds);
  }
}

SteadyClock::time_point JobReporter::StallDue() const {
  std::lock_guard<std::mutex> lock(stallMutex_);
  return stall_.Due();
}

bool JobReporter::EndStalled() {
  {
    // Due no more, whoever ends the run.
    std::lock_guard<std::mutex> lock(stallMutex_);
    stall_ = StallWatch();
  }
  if (!StopAndClaimEnd()) return false;
  // Whatever the encoder said last is no reason: it was still working when it was ended.
  common::WriteFailureReason(mainWindow, StallReason(stallDeadline));
  platform::PostWindowMessage(mainWindow, common::ProgressMessage, common::JOB_ENDED,
                              common::JOB_ENCODER_FAILED);
  if (runOver) runOver->Set();
  return true;
}

std::string JobReporter::Reason(int status) const {
  // A duration under one second counts as none: the encoder itself saw nothing wrong.
  if (probe && Capture().find("Duration: 00:00:00") != std::string::npos)
    return "the source lasts less than one second";
  std::string reason = common::ExplainedFailureReason(Tail(), {source_, output_});
  if (!reason.empty()) return reason;
  if (WIFSIGNALED(status))
    return "the encoder was ended by signal " + std::to_string(WTERMSIG(status));
  if (probe) return "the encoder found no duration";
  return "the encoder ended with status " + std::to_string(WEXITSTATUS(status));
}

void JobReporter::OnExited() {
  int32_t value;
  const int status = exitStatus();
  if (probe) {
    value = common::DurationSeconds(Capture());
  } else {
    // An output the encoder could not finish (a full disk) is a failure even when it exits
    // with status 0: what it leaves is cut off.
    const bool succeeded =
        WIFEXITED(status) && WEXITSTATUS(status) == 0 && !common::OutputLeftUnfinished(Tail());
    value = succeeded ? 0 : common::JOB_ENCODER_FAILED;
  }
  // A failure says why, in a user's words where the encoder's are ones users meet often; the
  // reason is in place before the end report that makes the main window look for it.
  const bool failed = probe ? value <= 0 : value != 0;
  if (failed) common::WriteFailureReason(mainWindow, Reason(status));
  platform::PostWindowMessage(mainWindow, common::ProgressMessage, common::JOB_ENDED, value);
  if (runOver) runOver->Set();
}

}  // namespace runner
