// What the benchmarks share: timing, the encoder's own run times, and running a command directly.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/process.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The nearest-rank percentile (0 < p <= 100); 0 for no values.
inline double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(v.size())));
  return v[std::min(v.size(), std::max<size_t>(rank, 1)) - 1];
}

inline double Median(const std::vector<double>& v) {
  return Percentile(v, 50);
}

// One run of the encoder as timed_encoder saw it: from its start to the real encoder's end.
struct EncoderRun {
  Clock::time_point start;
  Clock::time_point end;
  double ms() const { return Ms(end - start); }
};

// Points the benchmark's encoder runs at the real encoder and at a fresh log in dir; the
// environment reaches timed_encoder through the runner. Returns the log's path.
inline std::string SetUpEncoderLog(const std::string& dir) {
  const std::string log = dir + "/encoder-times.log";
  setenv("QUORBIT_BENCH_ENCODER", QUORBIT_FFMPEG, 1);
  setenv("QUORBIT_BENCH_TIMES", log.c_str(), 1);
  return log;
}

// Every run timed_encoder has logged so far, in the order they ended.
inline std::vector<EncoderRun> ReadEncoderRuns(const std::string& log) {
  std::vector<EncoderRun> runs;
  std::ifstream in(log);
  long long start = 0, end = 0;
  while (in >> start >> end)
    runs.push_back({Clock::time_point(std::chrono::nanoseconds(start)),
                    Clock::time_point(std::chrono::nanoseconds(end))});
  return runs;
}

// Runs the command line to its end with no input and its output discarded; true when it
// exited with 0.
inline bool RunDirect(const std::string& command) {
  int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  platform::ChildProcess child;
  bool ok = platform::LaunchCommandLine(command, null, null, null, {}, &child, nullptr);
  close(null);
  if (!ok) return false;
  int status = 0;
  child.ReapAndRelease(&status);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace bench
