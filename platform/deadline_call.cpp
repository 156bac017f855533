/*
 * Runs a blocking call on a thread of its own and waits for it with a deadline. The outcome is
 * shared through a mutex-guarded block that the thread keeps alive. A missed deadline leads to
 * unblock, then a grace wait, then a join or a detach.
 */
#include "platform/deadline_call.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace platform {

std::optional<bool> CallWithDeadline(std::function<bool()> call, std::chrono::milliseconds deadline,
                                     const std::function<void()>& unblock,
                                     std::chrono::milliseconds grace) {
  // Shared with the thread, which may outlive this call.
  struct Pending {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false, result = false;
  };
  // A shared_ptr, so a detached thread keeps the block alive after this function returns.
  auto pending = std::make_shared<Pending>();
  std::thread caller([pending, call = std::move(call)] {
    const bool result = call();
    std::lock_guard<std::mutex> lock(pending->mutex);
    pending->done = true;
    pending->result = result;
    pending->changed.notify_all();
  });
  std::unique_lock<std::mutex> lock(pending->mutex);
  // The predicate covers spurious wakeups and a call that finished before the wait began.
  if (pending->changed.wait_for(lock, deadline, [&] { return pending->done; })) {
    const bool result = pending->result;
    // Unlocked before the join, because the thread takes this mutex on its way out.
    lock.unlock();
    caller.join();
    return result;
  }
  // Released so that a call ended by unblock can take the mutex and record done.
  lock.unlock();
  if (unblock) unblock();
  lock.lock();
  const bool unblocked = pending->changed.wait_for(lock, grace, [&] { return pending->done; });
  lock.unlock();
  if (unblocked)
    caller.join();
  else
    caller.detach();
  return std::nullopt;
}

}  // namespace platform
