/*
 * Gathers tasks under a lock and runs them in posting order outside it, so a running task can post
 * without deadlock.
 */
#include "platform/core/main_thread_queue.h"

namespace qt {

void MainThreadQueue::post(Task task) {
    const std::lock_guard lock(mutex_);
    queued_.push_back(std::move(task));
}

void MainThreadQueue::drain() {
    {
        const std::lock_guard lock(mutex_);
        if (queued_.empty()) return;
        // running_ is empty here, so the swap also empties queued_.
        running_.swap(queued_);
    }
    for (Task& task : running_)
        task();
    running_.clear();
}

std::size_t MainThreadQueue::pending() const {
    const std::lock_guard lock(mutex_);
    return queued_.size();
}

} // namespace qt
