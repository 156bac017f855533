// Measures what the main window and the runner add to a batch, offscreen, with the real
// runner and encoder.
//
//   build/bench/main_window_bench [clips] [seconds]     (default 10 clips of 30 s)
//
// (a) Add: from pressing Add to every clip listed (one probe job per clip). (b) Convert to
// AVI: from pressing Convert to the last end report. The window's encoder is timed_encoder,
// packaged the way the real one is, which logs when the real encoder's run began and ended.
// A job spans from the previous job's end report (or the press) to its own end report; its
// overhead is that span less its own encoder run and less the runner's fixed 220 ms wait
// before it reads a job. Since a job is compared with its own encoder run, a moment of load
// slows both sides of the comparison instead of passing for overhead; what load still adds is
// the wait of the window's and the runner's own steps for a processor, which shows most in the
// 90th percentile. A negative overhead would mean the method is wrong. The last line is the
// summary, for scripts.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "bench_dialogs.h"
#include "bench_support.h"
#include "common/progress_message.h"
#include "common/text_codec.h"
#include "main/command_line.h"
#include "main/dialogs.h"
#include "main/main_window.h"
#include "main/runner_link.h"
#include "platform/process.h"
#include "runner/runner_window.h"

namespace {

using bench::BenchDialogs;
using bench::Clock;
using bench::Median;
using bench::Ms;
using bench::Percentile;
using bench::RunDirect;

// Notes when each job of the window ends.
class TimedRunner : public quorbit::ProcessRunnerLink {
 public:
  explicit TimedRunner(const std::string& appFolder) : ProcessRunnerLink(appFolder) {
    connect(this, &RunnerLink::report, this, [this](uint32_t code, int32_t, const std::string&) {
      if (code == common::JOB_ENDED) ends.push_back(Clock::now());
    });
  }
  std::vector<Clock::time_point> ends;
};

// Runs the event loop, idle like the program's own, until done holds.
void WaitFor(const std::function<bool()>& done) {
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, [&] {
    if (done()) loop.quit();
  });
  QTimer::singleShot(std::chrono::minutes(10), &loop, &QEventLoop::quit);
  check.start(20);  // per-job times come from the end reports, not from this check
  if (!done()) loop.exec();
}

struct Phase {
  std::vector<double> overheads;
  double ratio = 0;
};

// Prints the per-job table of one phase and its line; ends and runs are the phase's own, in
// job order.
Phase Report(const char* name, Clock::time_point pressed,
             const std::vector<Clock::time_point>& ends,
             const std::vector<bench::EncoderRun>& runs) {
  Phase phase;
  std::printf("%s\n%4s %10s %11s %12s %11s %12s\n", name, "job", "job ms", "encoder ms",
              "overhead ms", "before enc", "after enc");
  Clock::time_point previous = pressed;
  double encoderTotal = 0;
  for (size_t i = 0; i < ends.size() && i < runs.size(); ++i) {
    const double span = Ms(ends[i] - previous);
    const double overhead = span - runs[i].ms() - runner::RunnerWindow::kJobDelayMs;
    phase.overheads.push_back(overhead);
    encoderTotal += runs[i].ms();
    std::printf("%4zu %10.1f %11.1f %12.2f %11.2f %12.2f\n", i, span, runs[i].ms(), overhead,
                Ms(runs[i].start - previous) - runner::RunnerWindow::kJobDelayMs,
                Ms(ends[i] - runs[i].end));
    previous = ends[i];
  }
  const double windowMs = ends.empty() ? 0 : Ms(ends.back() - pressed);
  const double baseMs =
      encoderTotal + static_cast<double>(ends.size()) * runner::RunnerWindow::kJobDelayMs;
  phase.ratio = baseMs > 0 ? windowMs / baseMs : 0;
  std::printf(
      "%s: window %.0f ms against encoder runs %.0f ms + %zu x %d ms: ratio %.3f; overhead "
      "per job p50 %.2f ms, p90 %.2f ms\n\n",
      name, windowMs, encoderTotal, ends.size(), runner::RunnerWindow::kJobDelayMs, phase.ratio,
      Median(phase.overheads), Percentile(phase.overheads, 90));
  return phase;
}

}  // namespace

int main(int argc, char** argv) {
  const int clips = argc > 1 ? std::atoi(argv[1]) : 10;
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 30;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  char pattern[] = "/tmp/quorbit-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string dir = pattern;
  const std::string app = dir + "/app/", media = dir + "/media/", out = dir + "/out/";
  for (const std::string& d : {app, media, out}) std::filesystem::create_directories(d);
  setenv("QUORBIT_SYSTEM_DIR", (dir + "/system").c_str(), 1);
  std::filesystem::create_symlink(std::string(QUORBIT_APP_DIR) + "norcel", app + "norcel");
  const std::string log = bench::SetUpEncoderLog(dir);
  try {
    common::ScrambleFile(QUORBIT_TIMED_ENCODER, app + "norcel.dll", common::UnpackSeed);
  } catch (const common::FileError& e) {
    std::fprintf(stderr, "cannot package the timed encoder: %s\n", e.what());
    return 1;
  }
  QApplication qapp(argc, argv);

  const std::string ffmpeg = QUORBIT_FFMPEG;
  std::vector<std::string> sources;
  for (int i = 0; i < clips; ++i) {
    const std::string clip = media + "clip" + std::to_string(i) + ".flv";
    const std::string make =
        "\"" + ffmpeg + "\" -nostdin -v error -f lavfi -i testsrc=size=320x240:rate=25:duration=" +
        std::to_string(seconds) + " -f lavfi -i sine=duration=" + std::to_string(seconds) +
        " -c:v flv -c:a mp3 -ar 22050 -shortest -y \"" + clip + "\"";
    if (!RunDirect(make) || !std::filesystem::exists(clip)) {
      std::fprintf(stderr, "cannot make the clip %s with %s\n", clip.c_str(), ffmpeg.c_str());
      return 1;
    }
    sources.push_back(clip);
  }

  BenchDialogs dialogs;
  TimedRunner runner(app);
  quorbit::TForm1 form(&dialogs, &runner, app);
  form.show();
  // The encoder is unpacked from its package shortly after the first showing.
  WaitFor([&] { return !form.Timer1->isActive(); });
  if (!dialogs.messages.isEmpty()) {
    std::fprintf(stderr, "start-up failed: %s\n", dialogs.messages.back().toStdString().c_str());
    return 1;
  }
  form.suiOutputDirectoryEdit->setText(QString::fromStdString(out));
  form.suiopenwhendoneCheckBox->setChecked(false);

  for (const std::string& s : sources) dialogs.files << QString::fromStdString(s);
  auto pressed = Clock::now();
  form.suiaddButtonClick();
  WaitFor([&] {
    return !form.isProbing() &&
           (form.suiListView1->topLevelItemCount() == clips || !dialogs.messages.isEmpty());
  });
  if (form.suiListView1->topLevelItemCount() != clips) {
    std::fprintf(stderr, "only %d of %d clips listed\n", form.suiListView1->topLevelItemCount(),
                 clips);
    return 1;
  }
  std::vector<bench::EncoderRun> runs = bench::ReadEncoderRuns(log);
  if (runs.size() != runner.ends.size()) {
    std::fprintf(stderr, "%zu encoder runs logged for %zu probe jobs\n", runs.size(),
                 runner.ends.size());
    return 1;
  }
  const Phase add = Report("(a) Add", pressed, runner.ends, runs);
  const size_t probeRuns = runs.size();

  runner.ends.clear();
  pressed = Clock::now();
  form.suiconvertButtonClick();
  WaitFor([&] { return !dialogs.messages.isEmpty(); });
  if (dialogs.messages.isEmpty() ||
      dialogs.messages.back() != "All Flv files have been converted!") {
    std::fprintf(stderr, "the batch did not end well: %s\n",
                 dialogs.messages.isEmpty() ? "no end message"
                                            : dialogs.messages.back().toStdString().c_str());
    return 1;
  }
  runs = bench::ReadEncoderRuns(log);
  if (runs.size() != probeRuns + runner.ends.size()) {
    std::fprintf(stderr, "%zu encoder runs logged for %zu conversion jobs\n",
                 runs.size() - probeRuns, runner.ends.size());
    return 1;
  }
  runs.erase(runs.begin(), runs.begin() + static_cast<long>(probeRuns));
  const Phase convert = Report("(b) Convert to AVI", pressed, runner.ends, runs);

  std::vector<double> all = add.overheads;
  all.insert(all.end(), convert.overheads.begin(), convert.overheads.end());
  std::printf(
      "main_window_bench: %d clips of %d s, overhead per job beyond its encoder run and the %d "
      "ms wait: median %.2f ms, p90 %.2f ms (probes %.2f/%.2f, conversions %.2f/%.2f "
      "median/p90); conversion batch ratio %.3f\n",
      clips, seconds, runner::RunnerWindow::kJobDelayMs, Median(all), Percentile(all, 90),
      Median(add.overheads), Percentile(add.overheads, 90), Median(convert.overheads),
      Percentile(convert.overheads, 90), convert.ratio);

  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
