#include "platform/core/routine_scheduler.h"

#include "platform/core/engine.h"

#include <cassert>

namespace qt {

RoutineScheduler& RoutineScheduler::current() {
    return Engine::current().routines();
}

RoutineScheduler::~RoutineScheduler() {
    stopAll();
}

RoutineRun RoutineScheduler::start(Behaviour& runner, Routine routine) {
    auto handle = routine.release();
    if (!handle) return {};
    std::uint32_t id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = std::uint32_t(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[id];
    const std::uint32_t generation = r.generation;
    r = Record{};
    r.generation = generation;
    r.inUse = true;
    r.top = handle;
    r.resumePoint = handle;
    r.runnerBehaviour = runner.handleId();
    r.runnerObject = runner.object().handleId();
    ++running_;
    resume({id, generation}, Wait::None);
    return {id, generation};
}

RoutineScheduler::Record* RoutineScheduler::lookup(Ticket t, Wait expected) {
    if (t.id >= records_.size()) return nullptr;
    Record& r = records_[t.id];
    if (!r.inUse || r.generation != t.generation || r.killed || r.wait != expected) return nullptr;
    return &r;
}

void RoutineScheduler::resume(Ticket t, Wait expected) {
    Record* r = lookup(t, expected);
    if (!r) return;
    r->wait = Wait::None;
    r->condition = nullptr;
    const std::uint32_t outer = currentId_;
    currentId_ = t.id;
    ++r->resumeDepth;
    r->resumePoint.resume(); // may start other routines: records_ can grow, so re-read below
    currentId_ = outer;
    Record& after = records_[t.id];
    --after.resumeDepth;
    if ((after.finished || after.killed) && after.resumeDepth == 0) release(t.id);
}

void RoutineScheduler::markFinished() {
    if (currentId_) records_[currentId_].finished = true;
}

void RoutineScheduler::release(std::uint32_t id) {
    Record& r = records_[id];
    if (!r.inUse) return;
    auto top = r.top;
    r.inUse = false;
    r.top = {};
    r.resumePoint = {};
    r.condition = nullptr;
    ++r.generation;
    free_.push_back(id);
    --running_;
    if (top) top.destroy(); // destroys nested routines held by the top frame too
}

void RoutineScheduler::kill(std::uint32_t id) {
    Record& r = records_[id];
    if (!r.inUse) return;
    r.killed = true;
    if (r.resumeDepth == 0) release(id); // a running step is torn down once it suspends
}

void RoutineScheduler::stop(RoutineRun run) {
    if (run.id < records_.size() && records_[run.id].inUse && records_[run.id].generation == run.generation)
        kill(run.id);
}

void RoutineScheduler::stopAllOf(const Behaviour& runner) {
    for (std::uint32_t id = 1; id < records_.size(); ++id)
        if (records_[id].inUse && records_[id].runnerBehaviour == runner.handleId()) kill(id);
}

void RoutineScheduler::stopAllOnObject(const Object& object) {
    for (std::uint32_t id = 1; id < records_.size(); ++id)
        if (records_[id].inUse && records_[id].runnerObject == object.handleId()) kill(id);
}

void RoutineScheduler::stopAll() {
    for (std::uint32_t id = 1; id < records_.size(); ++id)
        if (records_[id].inUse) kill(id);
}

void RoutineScheduler::waitSeconds(std::coroutine_handle<> h, float seconds) {
    assert(currentId_ && "waits only inside a routine started with startRoutine");
    const double due = now_ + double(seconds);
    if (due <= now_) return waitNextFrame(h); // 0 or less waits one frame
    Record& r = records_[currentId_];
    r.resumePoint = h;
    r.wait = Wait::Seconds;
    r.reachedFrame = frame_;
    timers_.push({due, ++timerSeq_, currentId_, r.generation});
}

void RoutineScheduler::waitNextFrame(std::coroutine_handle<> h) {
    assert(currentId_);
    Record& r = records_[currentId_];
    r.resumePoint = h;
    r.wait = Wait::NextFrame;
    r.reachedFrame = frame_;
    nextFrame_.push_back({currentId_, r.generation});
}

void RoutineScheduler::waitEndOfFrame(std::coroutine_handle<> h) {
    assert(currentId_);
    Record& r = records_[currentId_];
    r.resumePoint = h;
    r.wait = Wait::EndOfFrame;
    endOfFrame_.push_back({currentId_, r.generation});
}

void RoutineScheduler::waitUntil(std::coroutine_handle<> h, std::function<bool()> condition) {
    assert(currentId_);
    Record& r = records_[currentId_];
    r.resumePoint = h;
    r.wait = Wait::Until;
    r.reachedFrame = frame_;
    r.condition = std::move(condition);
    until_.push_back({currentId_, r.generation});
}

void RoutineScheduler::resumeDue(double frameGameTime, std::uint64_t frame) {
    setClock(frameGameTime, frame);
    // Waits reached during this step wait for the next frame: work on a swapped list.
    swap_.clear();
    swap_.swap(nextFrame_);
    for (Ticket t : swap_)
        resume(t, Wait::NextFrame);

    while (!timers_.empty() && timers_.top().due <= frameGameTime) {
        const Timer t = timers_.top();
        timers_.pop();
        resume({t.id, t.generation}, Wait::Seconds);
    }

    swap_.clear();
    swap_.swap(until_);
    for (Ticket t : swap_) {
        Record* r = lookup(t, Wait::Until);
        if (!r) continue;
        if (r->reachedFrame < frame && r->condition())
            resume(t, Wait::Until);
        else if (lookup(t, Wait::Until))
            until_.push_back(t);
    }
}

void RoutineScheduler::resumeEndOfFrame() {
    swap_.clear();
    swap_.swap(endOfFrame_);
    for (Ticket t : swap_)
        resume(t, Wait::EndOfFrame);
}

} // namespace qt
