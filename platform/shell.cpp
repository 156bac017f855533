/*
 * Starts a program with a single /dev/null descriptor, opened read-write so it can serve as input
 * and output, as all three standard streams; UniqueFd closes it on return.
 */
#include "platform/shell.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool StartDetached(const std::vector<std::string>& argv, ChildProcess* child, std::string* error) {
  UniqueFd devNull(open("/dev/null", O_RDWR | O_CLOEXEC));
  if (!devNull.held()) {
    if (error) *error = "cannot open /dev/null";
    return false;
  }
  return LaunchArgv(argv, devNull.get(), devNull.get(), devNull.get(), LaunchOptions{}, child,
                    error);
}

}  // namespace platform
