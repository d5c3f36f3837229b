/*
 * Steps a state machine whose parameters, all stored as floats, decide which clips play. Each step
 * may start one transition, advances the clip times, mixes one or two poses and leaves the root's
 * world displacement in delta_ for the caller. A cross-fade is running exactly while next_ is not
 * negative, and current_ and next_ are indices into the bound controller's states. Setters and
 * getters bind the controller as well, so parameters can be set before the first step.
 */
#include "platform/animation/animator.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace qt {

using Type = AnimatorParameter::Type;
using Mode = AnimatorCondition::Mode;

AnimatorTransition& AnimatorController::addTransition(const std::string& from, const std::string& to,
                                                      float blendSeconds) {
    // The returned reference points into a vector, so finish filling in the transition before
    // adding another to the same list. An empty source name puts it in the any-state list.
    AnimatorTransition t;
    t.to = to;
    t.blendSeconds = blendSeconds;
    if (from.empty()) {
        anyState.push_back(t);
        return anyState.back();
    }
    const int source = stateIndex(from);
    assert(source >= 0 && "transition from an unknown state");
    states[std::size_t(source)].transitions.push_back(t);
    return states[std::size_t(source)].transitions.back();
}

int AnimatorController::stateIndex(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

int AnimatorController::parameterIndex(const std::string& name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

int AnimatorController::defaultStateIndex() const {
    if (states.empty()) return -1;
    // An empty or unknown default name falls back to the first state; only a controller without
    // states gives -1.
    const int named = defaultState.empty() ? 0 : stateIndex(defaultState);
    return named >= 0 ? named : 0;
}

// ---------------------------------------------------------------- parameters

void Animator::bindController() const {
    // Compares addresses, so the same controller keeps its values and state. values_ is filled
    // here once and runs parallel to the parameters, which must therefore be complete before the
    // first bind.
    if (bound_ == controller.get()) return;
    bound_ = controller.get();
    values_.clear();
    current_ = -1;
    currentTime_ = 0;
    if (!bound_) return;
    for (const AnimatorParameter& p : bound_->parameters)
        values_.push_back(p.defaultValue);
    current_ = bound_->defaultStateIndex();
}

float* Animator::parameter(const std::string& name, Type type) {
    bindController();
    const int i = bound_ ? bound_->parameterIndex(name) : -1;
    // A parameter of another type counts as missing: the setter gets nullptr and writes nothing.
    if (i < 0 || bound_->parameters[std::size_t(i)].type != type) {
        if (attached()) object().engine().log.error("animator " + object().name + ": no parameter " + name);
        return nullptr;
    }
    return &values_[std::size_t(i)];
}

float Animator::parameterValue(const std::string& name) const {
    bindController();
    const int i = bound_ ? bound_->parameterIndex(name) : -1;
    // Reads do not check the type, so a true bool reads as 1 through getInteger or getFloat.
    return i < 0 ? 0.0f : values_[std::size_t(i)];
}

void Animator::setInteger(const std::string& name, int value) {
    if (float* v = parameter(name, Type::Int)) *v = float(value);
}
void Animator::setFloat(const std::string& name, float value) {
    if (float* v = parameter(name, Type::Float)) *v = value;
}
void Animator::setBool(const std::string& name, bool value) {
    if (float* v = parameter(name, Type::Bool)) *v = value ? 1.0f : 0.0f;
}
void Animator::setTrigger(const std::string& name) {
    if (float* v = parameter(name, Type::Trigger)) *v = 1.0f;
}
int Animator::getInteger(const std::string& name) const {
    // Rounds to the nearest whole number, so a stored 2.6 reads as 3.
    return int(std::lround(parameterValue(name)));
}
float Animator::getFloat(const std::string& name) const {
    return parameterValue(name);
}
bool Animator::getBool(const std::string& name) const {
    return parameterValue(name) != 0.0f;
}
bool Animator::hasParameter(const std::string& name) const {
    return controller && controller->parameterIndex(name) >= 0;
}

// ---------------------------------------------------------------- states

const std::string& Animator::currentState() const {
    static const std::string none;
    bindController();
    return current_ >= 0 ? bound_->states[std::size_t(current_)].name : none;
}

const std::string& Animator::nextState() const {
    static const std::string none;
    return next_ >= 0 && bound_ ? bound_->states[std::size_t(next_)].name : none;
}

float Animator::stateNormalized(int state, float time) const {
    const AnimatorState& s = bound_->states[std::size_t(state)];
    const float length = s.clip ? s.clip->length : 0.0f;
    // A state without a clip, or with one of no length, counts as played through, so an exit time
    // of up to 1 is reached at once.
    if (length <= 0) return 1.0f;
    return std::clamp(time / length, 0.0f,
                      1.0f); // looping times are kept within one cycle
}

float Animator::normalizedTime() const {
    bindController();
    return current_ >= 0 ? stateNormalized(current_, currentTime_) : 0.0f;
}

bool Animator::play(const std::string& state, float normalizedTime) {
    bindController();
    const int target = bound_ ? bound_->stateIndex(state) : -1;
    if (target < 0) return false;
    const AnimatorState& s = bound_->states[std::size_t(target)];
    current_ = target;
    // The start is a fraction of the clip: 0.5 of a 3 s clip begins at 1.5 s. Without a clip it is
    // 0.
    currentTime_ = std::clamp(normalizedTime, 0.0f, 1.0f) * (s.clip ? s.clip->length : 0.0f);
    // A jump also drops any fade in progress.
    next_ = -1;
    return true;
}

bool Animator::crossFade(const std::string& state, float seconds) {
    bindController();
    const int target = bound_ ? bound_->stateIndex(state) : -1;
    if (target < 0) return false;
    startTransition(target, seconds);
    return true;
}

void Animator::startTransition(int target, float seconds) {
    // No fade to run, so the switch happens now. This also keeps blendSeconds_ above zero whenever
    // next_ is set, and step divides by it.
    if (seconds <= 0) {
        current_ = target;
        currentTime_ = 0;
        next_ = -1;
        return;
    }
    // The current state keeps playing while it fades out. A crossFade during another fade replaces
    // the target and starts again from weight 0.
    next_ = target;
    nextTime_ = 0;
    blendElapsed_ = 0;
    blendSeconds_ = seconds;
}

// All conditions must hold, so an empty list always passes and leaves the decision to the exit
// time.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const float v = parameterValue(c.parameter);
        bool holds = false;
        switch (c.mode) {
        case Mode::If:
            holds = v != 0;
            break;
        case Mode::IfNot:
            holds = v == 0;
            break;
        case Mode::Greater:
            holds = v > c.threshold;
            break;
        case Mode::Less:
            holds = v < c.threshold;
            break;
        case Mode::Equals:
            // An exact comparison; integers stored as floats stay exact up to 16,777,216.
            holds = v == c.threshold;
            break;
        case Mode::NotEqual:
            holds = v != c.threshold;
            break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::exitReached(const AnimatorTransition& t) const {
    // The exit time is a fraction of the clip: 0.9 on a 2 s clip opens at 1.8 s.
    return !t.hasExitTime || stateNormalized(current_, currentTime_) >= t.exitTime;
}

const AnimatorTransition* Animator::chooseTransition() const {
    // Any-state transitions come before the current state's own, and within each list the first
    // match wins.
    for (const AnimatorTransition& t : bound_->anyState) {
        const int target = bound_->stateIndex(t.to);
        // Without the self test, a condition that stays true would restart the current state again
        // and again.
        if (target < 0 || (target == current_ && !t.canTransitionToSelf)) continue;
        if (conditionsHold(t) && exitReached(t)) return &t;
    }
    for (const AnimatorTransition& t : bound_->states[std::size_t(current_)].transitions)
        if (bound_->stateIndex(t.to) >= 0 && conditionsHold(t) && exitReached(t)) return &t;
    return nullptr;
}

float Animator::advance(int state, float time, float seconds) const {
    const AnimatorState& s = bound_->states[std::size_t(state)];
    // A looping time is returned past the clip's end on purpose, so that step can measure root
    // motion across the seam before wrapping it. A non-looping one stops at the clip's length.
    const float next = time + seconds * s.speed;
    if (s.loop || !s.clip) return next;
    return std::min(next, s.clip->length);
}

// ---------------------------------------------------------------- the frame
// step

namespace {
// A looping state's time kept within one cycle (the root motion of the step is
// taken before).
float wrapped(const AnimatorState& s, float time) {
    if (!s.loop || !s.clip || s.clip->length <= 0) return time;
    // For a 1 s clip, 2.3 s becomes 0.3 s.
    return std::fmod(time, s.clip->length);
}
} // namespace

void Animator::step(float seconds) {
    bindController();
    // Cleared first, so a step without a current state reports no movement instead of the last
    // one.
    delta_ = {0, 0, 0};
    if (current_ < 0) return;
    // A negative speed holds the animation still; it does not play backwards.
    const float dt = std::max(seconds * speed, 0.0f);

    // 1. a transition starts when one's conditions hold (not while another is
    // running)
    if (next_ < 0) {
        if (const AnimatorTransition* t = chooseTransition()) {
            // Only the triggers of the transition taken are used up. Others stay set, as does one
            // raised during a fade, until a transition that tests them is chosen.
            for (const AnimatorCondition& c : t->conditions) {
                const int p = bound_->parameterIndex(c.parameter);
                if (p >= 0 && bound_->parameters[std::size_t(p)].type == Type::Trigger)
                    values_[std::size_t(p)] = 0;
            }
            // With no blend time this changes current_ at once, so the state to advance is looked
            // up only after it.
            startTransition(bound_->stateIndex(t->to), t->blendSeconds);
        }
    }

    // 2. clip time and blend weight
    const AnimatorState& from = bound_->states[std::size_t(current_)];
    const float fromBefore = currentTime_;
    currentTime_ = advance(current_, currentTime_, dt);
    // Measured before wrapping: going from 0.9 to 1.1 s in a 1 s loop must count 0.2 s of forward
    // motion, not a jump back to 0.1.
    Vec3 local = from.clip ? from.clip->rootDisplacement(fromBefore, currentTime_, from.loop) : Vec3(0);
    currentTime_ = wrapped(from, currentTime_);
    float weight = 0;
    if (next_ >= 0) {
        const AnimatorState& to = bound_->states[std::size_t(next_)];
        const float toBefore = nextTime_;
        nextTime_ = advance(next_, nextTime_, dt);
        const Vec3 toLocal = to.clip ? to.clip->rootDisplacement(toBefore, nextTime_, to.loop) : Vec3(0);
        nextTime_ = wrapped(to, nextTime_);
        blendElapsed_ += dt;
        // 0.1 s into a 0.4 s fade the weight is 0.25, so the root moves by three quarters of the
        // old clip's displacement and one quarter of the new one's.
        weight = std::min(blendElapsed_ / blendSeconds_, 1.0f);
        local = local * (1 - weight) + toLocal * weight;
    }

    // 3. pose of the segments, then the fade ends
    mixer_.begin();
    // The two weights add up to 1; outside a fade this clip has all of it.
    mixer_.add(object(), from.clip, currentTime_, 1 - weight);
    if (next_ >= 0) mixer_.add(object(), bound_->states[std::size_t(next_)].clip, nextTime_, weight);
    mixer_.apply();
    if (next_ >= 0 && weight >= 1) {
        // The new state takes over with the time it reached during the fade, so its clip runs on
        // without restarting.
        current_ = next_;
        currentTime_ = nextTime_;
        next_ = -1;
    }

    // 4. the root displacement in world space
    delta_ = object().rotation() * local;
}

} // namespace qt
