/*
 * Runs routines from a table of reusable records. Starting one resumes it at once; a wait it
 * reaches stores the waiting coroutine's handle in the record and queues the record's id and
 * generation, which a later frame step turns back into a resumption. A record is freed when its
 * routine ends or is stopped, and its generation then changes, so entries left in the queues fail
 * their lookup. Call beginFrame before resumeDue, since it sets the clocks and the epoch compared
 * there.
 */
#include "platform/core/routine_scheduler.h"

#include "platform/core/object.h"

#include <cassert>
#include <utility>

namespace qt {

namespace {
// The scheduler whose routine runs now: awaiters reach it, whichever engine game code is in.
RoutineScheduler* g_resuming = nullptr;
} // namespace

RoutineScheduler& RoutineScheduler::current() {
    assert(g_resuming && "a routine waits outside its resumption");
    return *g_resuming;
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
    // The generation outlives the reset; back at 1, an old ticket or RoutineRun could match the
    // new routine.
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
    // If the routine ended without suspending, its slot is already released and this result
    // matches nothing.
    return {id, generation};
}

RoutineScheduler::Record* RoutineScheduler::lookup(Ticket t, Wait expected) {
    if (t.id >= records_.size()) return nullptr;
    Record& r = records_[t.id];
    // The wait kind must match as well, so a routine is resumed only by the queue it is waiting
    // in.
    if (!r.inUse || r.generation != t.generation || r.killed || r.wait != expected) return nullptr;
    return &r;
}

void RoutineScheduler::resume(Ticket t, Wait expected) {
    Record* r = lookup(t, expected);
    if (!r) return;
    r->wait = Wait::None;
    r->condition = nullptr;
    const std::uint32_t outer = currentId_;
    // A routine can start another in the middle of its step, so the outer scheduler and id are
    // restored afterwards.
    RoutineScheduler* outerScheduler = std::exchange(g_resuming, this);
    currentId_ = t.id;
    ++r->resumeDepth;
    r->resumePoint.resume(); // may start other routines: records_ can grow, so re-read below
    currentId_ = outer;
    g_resuming = outerScheduler;
    Record& after = records_[t.id];
    --after.resumeDepth;
    // A depth above 0 means a step of this routine is still on the call stack, so its frame must
    // not be destroyed yet.
    if ((after.finished || after.killed) && after.resumeDepth == 0) release(t.id);
}

void RoutineScheduler::markFinished() {
    // Only flags the record: the frame is still inside its final suspension, and resume() frees it
    // afterwards.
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
    // The slot is cleared first, as destructors run by the frame may re-enter the scheduler and
    // change records_.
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
    // Ids start at 1 because slot 0 is unused: a currentId_ of 0 means no routine is running.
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

RoutineScheduler::Record& RoutineScheduler::suspendCurrent(std::coroutine_handle<> h, Wait wait) {
    assert(currentId_ && "waits only inside a routine started with startRoutine");
    Record& r = records_[currentId_];
    // This is the frame that waits, which may be a nested routine; `top` stays the outermost one.
    r.resumePoint = h;
    r.wait = wait;
    r.reachedEpoch = epoch_;
    return r;
}

void RoutineScheduler::pushTimer(TimerQueue& queue, double due, Wait wait, std::coroutine_handle<> h) {
    const Record& r = suspendCurrent(h, wait);
    // The sequence number makes timers with equal due times fire in the order they were reached.
    queue.push({due, ++timerSeq_, currentId_, r.generation});
}

void RoutineScheduler::waitSeconds(std::coroutine_handle<> h, float seconds) {
    if (seconds <= 0) return waitNextFrame(h); // 0 or less waits one frame
    // A wait of 0.5 reached at time 10 is due at 10.5 and fires in the first frame whose clock is
    // at least that.
    pushTimer(timers_, now_ + double(seconds), Wait::Seconds, h);
}

void RoutineScheduler::waitRealSeconds(std::coroutine_handle<> h, float seconds) {
    if (seconds <= 0) return waitNextFrame(h);
    pushTimer(realTimers_, realNow_ + double(seconds), Wait::RealSeconds, h);
}

void RoutineScheduler::waitNextFrame(std::coroutine_handle<> h) {
    const Record& r = suspendCurrent(h, Wait::NextFrame);
    nextFrame_.push_back({currentId_, r.generation});
}

void RoutineScheduler::waitEndOfFrame(std::coroutine_handle<> h) {
    const Record& r = suspendCurrent(h, Wait::EndOfFrame);
    endOfFrame_.push_back({currentId_, r.generation});
}

void RoutineScheduler::waitUntil(std::coroutine_handle<> h, std::function<bool()> condition) {
    Record& r = suspendCurrent(h, Wait::Until);
    r.condition = std::move(condition);
    until_.push_back({currentId_, r.generation});
}

void RoutineScheduler::beginFrame(double gameTime, double realTime) {
    now_ = gameTime;
    realNow_ = realTime;
    ++epoch_;
}

// A seconds wait is counted from its frame's clock, and that frame's clock is the earliest a
// timer can be due at, so no timer reached in this frame can fire in it.
void RoutineScheduler::resumeTimers(TimerQueue& queue, double now, Wait wait) {
    while (!queue.empty() && queue.top().due <= now) {
        const Timer t = queue.top();
        queue.pop();
        resume({t.id, t.generation}, wait);
    }
}

void RoutineScheduler::resumeDue() {
    // Waits reached in this frame (in its update, a fixed step, a press or this very step) wait
    // for the next one: they stay in the list.
    swap_.clear();
    swap_.swap(nextFrame_);
    for (Ticket t : swap_) {
        Record* r = lookup(t, Wait::NextFrame);
        if (!r) continue;
        // A wait reached in epoch 7 stays listed while epoch_ is 7 and resumes at 8.
        if (r->reachedEpoch < epoch_)
            resume(t, Wait::NextFrame);
        else
            nextFrame_.push_back(t);
    }

    resumeTimers(timers_, now_, Wait::Seconds);
    resumeTimers(realTimers_, realNow_, Wait::RealSeconds);

    swap_.clear();
    swap_.swap(until_);
    for (Ticket t : swap_) {
        Record* r = lookup(t, Wait::Until);
        if (!r) continue;
        // The epoch is tested first, so a condition is not polled here in the frame that reached
        // the wait.
        if (r->reachedEpoch < epoch_ && r->condition())
            resume(t, Wait::Until);
        else if (lookup(t, Wait::Until))
            until_.push_back(t);
    }
}

void RoutineScheduler::resumeEndOfFrame() {
    swap_.clear();
    // Tickets added while these run land in the emptied endOfFrame_ list and wait for the next
    // call.
    swap_.swap(endOfFrame_);
    for (Ticket t : swap_)
        resume(t, Wait::EndOfFrame);
}

} // namespace qt
