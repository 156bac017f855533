// A blocking call with a deadline it does not have itself (a synchronous send to another
// process, say).
#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace platform {

// Runs call on a thread of its own and waits at most deadline for it. A call that has not
// returned by then is given unblock (run on this thread: it should end whatever the call
// waits on) and grace more; one still blocked after that is left to finish detached, so it
// must hold nothing but what it captured by value. Returns the call's result, or nullopt when
// it missed the deadline.
std::optional<bool> CallWithDeadline(std::function<bool()> call, std::chrono::milliseconds deadline,
                                     const std::function<void()>& unblock,
                                     std::chrono::milliseconds grace);

}  // namespace platform
