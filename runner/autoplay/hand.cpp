#include "runner/autoplay/hand.h"

#include "platform/core/input.h"

namespace qt::runner::autoplay {

namespace {

constexpr int kFirstFinger = 40; // clear of the ids scenario scripts use
constexpr int kFingers = 8;
constexpr float kEdge = 40; // pixels kept from the screen's edge while dragging

} // namespace

bool Hand::onScreen(Vec2 p) const {
    return p.x >= kEdge && p.y >= kEdge && p.x <= float(input_.screenWidth()) - kEdge &&
           p.y <= float(input_.screenHeight()) - kEdge;
}

void Hand::beginFrame() {
    if (gesture_ == Gesture::Lifting) {
        gesture_ = Gesture::Clear;
    } else if (gesture_ == Gesture::Clear) {
        gesture_ = Gesture::None;
    } else if (gesture_ == Gesture::Tap) {
        input_.feedTouch(finger_, TouchPhase::Ended, at_);
        if (lookFinger_ >= 0) input_.feedTouch(lookFinger_, TouchPhase::Ended, lagging_);
        lookFinger_ = -1;
        gesture_ = Gesture::Lifting;
    }
}

void Hand::look(Vec2 delta, Vec2 rest) {
    if (gesture_ == Gesture::Look && !onScreen(lagging_ + delta)) return lift();
    if (press(rest, Gesture::Look)) {
        lagging_ = rest;
        return; // a touch that begins reads no drag
    }
    if (gesture_ != Gesture::Look) return;
    at_ = lagging_ + delta;
    input_.feedTouch(finger_, TouchPhase::Moved, at_);
    lagging_ += (at_ - lagging_) * 0.5f;
}

// A fresh finger comes down at `at`.
bool Hand::press(Vec2 at, Gesture gesture) {
    if (gesture_ != Gesture::None) return false;
    turn_ = (turn_ + 1) % kFingers;
    finger_ = kFirstFinger + turn_;
    at_ = at;
    input_.feedTouch(finger_, TouchPhase::Began, at_);
    gesture_ = gesture;
    return true;
}

void Hand::tap(Vec2 at) {
    // The other thumb: the look finger stays down (the view holds while two touch) and comes up
    // with the tap.
    if (gesture_ == Gesture::Look) {
        lookFinger_ = finger_;
        gesture_ = Gesture::None;
    }
    press(at, Gesture::Tap);
}

void Hand::holdKnob(Vec2 at) {
    press(at, Gesture::Knob);
}

void Hand::moveKnob(float dy) {
    if (gesture_ != Gesture::Knob) return;
    at_.y += dy;
    input_.feedTouch(finger_, TouchPhase::Moved, at_);
}

void Hand::lift() {
    if (gesture_ != Gesture::Look && gesture_ != Gesture::Knob) return;
    // Lifted where the lagging position stands, the look controller reads no last turn.
    const Vec2 at = gesture_ == Gesture::Look ? lagging_ : at_;
    input_.feedTouch(finger_, TouchPhase::Ended, at);
    gesture_ = Gesture::Lifting;
}

} // namespace qt::runner::autoplay
