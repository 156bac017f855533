// Measures what the runner adds to an encoder run, and how much memory it needs.
//
//   build/bench/runner_bench [jobs]      (default 10)
//
// Jobs alternate between a probe and a conversion of one clip, handed over the way quorbit
// does it (job file, then norcel started detached). The encoder is timed_encoder, which logs
// when the real encoder's run began and ended; a job's overhead is the time from writing its
// job to its end report, less that job's own encoder run and less norcel's fixed 220 ms wait
// before it reads the job. Since a job is compared with its own encoder run, a moment of load
// slows both sides of the comparison instead of passing for overhead; what load still adds is
// the wait of the runner's own steps for a processor, which shows most in the 90th
// percentile. A negative overhead would mean the method is wrong. Also norcel's peak resident
// set (VmHWM), sampled while it runs. The last line is the summary, for scripts.
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/job_file.h"
#include "common/progress_message.h"
#include "common/reason_file.h"
#include "common/runner_control.h"
#include "platform/process.h"
#include "platform/window_messages.h"
#include "runner/runner_window.h"

namespace {

using bench::Clock;
using bench::Median;
using bench::Ms;
using bench::Percentile;

long HighWaterKiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  const int jobs = argc > 1 ? std::atoi(argv[1]) : 10;
  char pattern[] = "/tmp/quorbit-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string dir = pattern;
  setenv("QUORBIT_SYSTEM_DIR", (dir + "/system").c_str(), 1);
  const std::string log = bench::SetUpEncoderLog(dir);

  const std::string clip = dir + "/clip.flv";
  if (!bench::RunDirect(Quoted(QUORBIT_FFMPEG) +
                        " -nostdin -v error -f lavfi -i testsrc=size=320x240:duration=2 "
                        "-f lavfi -i sine=duration=2 -c:v flv -c:a mp3 -shortest -y " +
                        Quoted(clip))) {
    std::fprintf(stderr, "cannot make the test clip with %s\n", QUORBIT_FFMPEG);
    return 1;
  }
  const std::string encoder = QUORBIT_TIMED_ENCODER;
  const std::string probe = Quoted(encoder) + " -i " + Quoted(clip) +
                            " -y -f image2 -ss 1 -t 0.001 " + Quoted(dir + "/thumb.jpg");
  const std::string convert = Quoted(encoder) + " -i " + Quoted(clip) +
                              " -ab 128k -ar 44100 -ac 2 -y " + Quoted(dir + "/out.mp3");

  auto window = platform::MessageWindow::Open("");
  if (!window) return 1;
  std::vector<double> overheads[2];  // [0] probes, [1] conversions
  long peakKiB = 0;
  std::printf("%4s %-8s %10s %11s %12s %11s %12s %9s\n", "job", "kind", "job ms", "encoder ms",
              "overhead ms", "before enc", "after enc", "HWM KiB");
  for (int i = 0; i < jobs; ++i) {
    const bool isProbe = i % 2 == 0;
    platform::ChildProcess norcel;
    std::string error;
    const auto start = Clock::now();
    if (!common::WriteJob(QUORBIT_APP_DIR, isProbe, window->handle(), isProbe ? probe : convert,
                          &norcel, &error)) {
      std::fprintf(stderr, "job %d: %s\n", i, error.c_str());
      return 1;
    }
    bool ended = false;
    Clock::time_point endReport;
    long hwm = 0;
    // Waits on the window and the runner's end, waking now and then only to sample the
    // runner's memory, so that the benchmark itself takes as little of the machine as it can.
    while (!norcel.HasEnded(nullptr)) {
      pollfd fds[2] = {{window->fd(), POLLIN, 0}, {norcel.pidfd(), POLLIN, 0}};
      poll(fds, norcel.pidfd() >= 0 ? 2 : 1, 20);
      window->Dispatch([&](const platform::WindowMessage& m) {
        if (m.message == common::ProgressMessage && m.wParam == common::JOB_ENDED && !ended) {
          ended = true;
          endReport = Clock::now();
        }
        return 0;
      });
      hwm = std::max(hwm, HighWaterKiB(norcel.pid()));
    }
    norcel.ReapAndRelease();
    const std::vector<bench::EncoderRun> runs = bench::ReadEncoderRuns(log);
    if (!ended || runs.size() != static_cast<size_t>(i + 1)) {
      std::fprintf(stderr, "job %d: %s\n", i, ended ? "no encoder run logged" : "no end report");
      return 1;
    }
    const bench::EncoderRun& run = runs.back();
    const double total = Ms(endReport - start);
    const double overhead = total - run.ms() - runner::RunnerWindow::kJobDelayMs;
    overheads[isProbe ? 0 : 1].push_back(overhead);
    peakKiB = std::max(peakKiB, hwm);
    std::printf("%4d %-8s %10.1f %11.1f %12.2f %11.2f %12.2f %9ld\n", i,
                isProbe ? "probe" : "convert", total, run.ms(), overhead,
                Ms(run.start - start) - runner::RunnerWindow::kJobDelayMs, Ms(endReport - run.end),
                hwm);
  }
  std::vector<double> all = overheads[0];
  all.insert(all.end(), overheads[1].begin(), overheads[1].end());
  std::printf(
      "runner_bench: %d jobs, overhead per job beyond its encoder run and the %d ms wait: "
      "median %.2f ms, p90 %.2f ms (probes %.2f/%.2f, conversions %.2f/%.2f median/p90); "
      "norcel peak RSS %ld KiB\n",
      jobs, runner::RunnerWindow::kJobDelayMs, Median(all), Percentile(all, 90),
      Median(overheads[0]), Percentile(overheads[0], 90), Median(overheads[1]),
      Percentile(overheads[1], 90), peakKiB);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
