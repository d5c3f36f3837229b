#pragma once
// Resumable routines as C++20 coroutines. A routine is started on a behaviour; it runs
// inside the start call up to its first wait, and ends with its last step or when the
// object running it is destroyed or deactivated.
//
//   Routine Blink::flash() {
//       for (int i = 0; i < 3; ++i) {
//           body->setActive(false);
//           co_await wait::seconds(0.2f);
//           body->setActive(true);
//           co_await wait::nextFrame();
//       }
//   }
//   startRoutine(flash());

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace qt {

class Routine {
  public:
    struct promise_type {
        std::coroutine_handle<> continuation; // the awaiting parent routine, if any

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it as a step of the caller and resumes the caller when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept;
    void await_resume() const noexcept {}

    std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

namespace wait {

// Seconds of scaled time, counted from the end of the frame in which the wait is reached.
struct seconds {
    float duration;
    explicit seconds(float s) : duration(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
// Seconds of real time (the unscaled clock), counted the same way; the time scale does not touch
// it, so it runs on at time scale 0. 0 or less waits one frame.
struct realSeconds {
    float duration;
    explicit realSeconds(float s) : duration(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct nextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct endOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
// Polled at each frame's routine step (also serves "until a download completes").
struct until {
    std::function<bool()> condition;
    explicit until(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

} // namespace wait
} // namespace qt
