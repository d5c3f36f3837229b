/*
 * Connects coroutine frames to the scheduler: a finished routine hands control to its awaiting
 * parent, or reports its end when it has none, while the wait types pass their handle to the
 * scheduler that is resuming them. A Routine owns its frame and destroys it unless released.
 */
#include "platform/core/routine.h"

#include "platform/core/routine_scheduler.h"

#include <cstdio>
#include <cstdlib>

namespace qt {

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    // Returning the parent's handle resumes it directly, without a trip through the scheduler or a
    // deeper call stack.
    if (auto parent = h.promise().continuation) return parent;
    RoutineScheduler::current().markFinished();
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Routines never throw through the frame loop; an escaping exception is a programming error.
    std::fputs("quarrytrail: exception escaped a routine\n", stderr);
    std::abort();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) noexcept {
    // The child's frame starts suspended, so the parent is recorded before the child can reach its
    // end.
    handle_.promise().continuation = awaiting;
    return handle_;
}

namespace wait {
void seconds::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::current().waitSeconds(h, duration);
}
void realSeconds::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::current().waitRealSeconds(h, duration);
}
void nextFrame::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::current().waitNextFrame(h);
}
void endOfFrame::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::current().waitEndOfFrame(h);
}
void until::await_suspend(std::coroutine_handle<> h) const {
    RoutineScheduler::current().waitUntil(h, condition);
}
} // namespace wait

} // namespace qt
