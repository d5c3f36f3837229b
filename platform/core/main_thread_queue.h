#pragma once
// Work handed to the main thread by other threads (outside SDKs' workers and delivery threads).
// Any thread may post; the frame loop drains the queue once a frame, in input collection, so
// game code only ever runs on the main thread and needs no locks.

#include <functional>
#include <mutex>
#include <vector>

namespace qt {

class MainThreadQueue {
  public:
    using Task = std::function<void()>;

    // Any thread. The task runs in the next drain, after every task posted before it.
    void post(Task task);
    // Main thread only. Runs the tasks posted before the call; a task posted while they run
    // waits for the next drain, so a task that posts again cannot stall the frame.
    void drain();
    // Tasks waiting for a drain (any thread).
    std::size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<Task> queued_;
    std::vector<Task> running_; // reused between drains
};

} // namespace qt
