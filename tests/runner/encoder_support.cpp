/*
 * Runs the real encoder for tests. RunEncoder launches it with /dev/null as standard input and
 * output, captures its error output in a file in a temporary folder, and returns its exit status.
 * MakeSoundOnlyFlv uses it to generate a sine-tone FLV that has no picture.
 */
#include "encoder_support.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/process.h"
#include "test_support.h"

namespace runner_testing {

int RunEncoder(const std::vector<std::string>& args, std::string* errors) {
  testing_support::TempDir dir;
  const std::string errorFile = dir.File("errors");
  // "-nostdin" always comes before the caller's args.
  std::vector<std::string> argv{QUORBIT_FFMPEG, "-nostdin"};
  argv.insert(argv.end(), args.begin(), args.end());
  const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  // Error output goes to a file instead of a pipe, so a large amount of it cannot block the
  // encoder while this process waits on it.
  const int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  platform::ChildProcess child;
  const bool started =
      null >= 0 && err >= 0 && platform::LaunchArgv(argv, null, null, err, {}, &child, nullptr);
  if (null >= 0) close(null);
  if (err >= 0) close(err);
  if (!started) return -1;
  int status = 0;
  child.ReapAndRelease(&status);
  // The file is read only after the child has been reaped, so it holds all of the error output.
  if (errors) *errors = testing_support::ReadWholeFile(errorFile);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool MakeSoundOnlyFlv(const std::string& path, double seconds) {
  return RunEncoder({"-v", "error", "-y", "-f", "lavfi", "-i",
                     "sine=frequency=440:sample_rate=22050:duration=" + std::to_string(seconds),
                     "-c:a", "mp3", "-ar", "22050", "-f", "flv", path}) == 0;
}

}  // namespace runner_testing
