#pragma once
// Keeps every running routine and resumes it at the right step of the frame.
// Seconds waits (scaled and real) sit in timer queues ordered by due time, so a frame with
// nothing due costs O(1). A wait reached during a frame never resumes in that same frame.

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

namespace qt {

class RoutineScheduler {
  public:
    ~RoutineScheduler();

    RoutineRun start(Behaviour& runner, Routine routine);
    void stop(RoutineRun run);
    void stopAllOf(const Behaviour& runner);
    void stopAllOnObject(const Object& object);
    void stopAll();

    // The start of a frame: waits reached from here on belong to it. `gameTime` and `realTime`
    // are the frame's clocks, from which seconds waits reached in it are counted.
    void beginFrame(double gameTime, double realTime);
    // Frame steps 5 and 9.
    void resumeDue();
    void resumeEndOfFrame();

    // --- called by the awaiters of the routine currently running ---
    static RoutineScheduler& current();
    void waitSeconds(std::coroutine_handle<> h, float seconds);
    void waitRealSeconds(std::coroutine_handle<> h, float seconds);
    void waitNextFrame(std::coroutine_handle<> h);
    void waitEndOfFrame(std::coroutine_handle<> h);
    void waitUntil(std::coroutine_handle<> h, std::function<bool()> condition);
    void markFinished(); // the top-level routine ran its last step

    std::size_t runningCount() const { return running_; }

  private:
    enum class Wait { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until };
    struct Record {
        std::coroutine_handle<> top;
        std::coroutine_handle<> resumePoint;
        HandleId runnerBehaviour;
        HandleId runnerObject;
        std::uint32_t generation = 1;
        Wait wait = Wait::None;
        std::uint64_t reachedEpoch = 0; // frames begun when the wait was reached
        std::function<bool()> condition;
        bool inUse = false;
        bool finished = false;
        bool killed = false;
        int resumeDepth = 0;
    };
    struct Timer {
        double due;
        std::uint64_t seq;
        std::uint32_t id;
        std::uint32_t generation;
        bool operator>(const Timer& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct Ticket {
        std::uint32_t id;
        std::uint32_t generation;
    };

    using TimerQueue = std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>>;

    void resume(Ticket t, Wait expected);
    Record& suspendCurrent(std::coroutine_handle<> h, Wait wait);
    void pushTimer(TimerQueue& queue, double due, Wait wait, std::coroutine_handle<> h);
    void resumeTimers(TimerQueue& queue, double now, Wait wait);
    void kill(std::uint32_t id);
    void release(std::uint32_t id);
    Record* lookup(Ticket t, Wait expected);

    std::vector<Record> records_{1}; // 0 unused
    std::vector<std::uint32_t> free_;
    TimerQueue timers_, realTimers_;
    std::vector<Ticket> nextFrame_, endOfFrame_, until_, swap_;
    std::uint64_t timerSeq_ = 0;
    double now_ = 0, realNow_ = 0;
    std::uint64_t epoch_ = 0; // frames begun; 0 before the first
    std::uint32_t currentId_ = 0;
    std::size_t running_ = 0;
};

} // namespace qt
