#include "platform/core/input.h"

#include <algorithm>

namespace qt {

void Input::beginFrame() {
    down_.clear();
    wheel_ = 0;
    for (const auto& k : releaseNext_)
        held_.erase(k);
    releaseNext_.clear();
    // Touches that ended last frame go; the rest carry on as stationary until they move.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
                                  }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    // What the last frame held over comes first, in the order it happened.
    replay_.swap(heldOver_);
    heldOver_.clear();
    for (const HeldOver& h : replay_)
        feedTouch(h.key, h.phase, h.position, h.fromMouse);
    replay_.clear();
}

bool Input::mustWait(int key, bool fromMouse) const {
    for (const HeldOver& h : heldOver_)
        if (h.key == key && h.fromMouse == fromMouse) return true;
    for (const Touch& t : touches_)
        if (t.fingerId == key && t.fromMouse == fromMouse)
            return t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended ||
                   t.phase == TouchPhase::Cancelled;
    return false;
}

void Input::pressKey(const std::string& key) {
    down_.insert(key);
    held_.insert(key);
    releaseNext_.erase(key);
}

void Input::releaseKey(const std::string& key) {
    // A key pressed and released within one frame still reads as down in that frame.
    if (down_.count(key))
        releaseNext_.insert(key);
    else
        held_.erase(key);
}

void Input::feedTouch(int id, TouchPhase phase, Vec2 position, bool fromMouse) {
    if (fromMouse && fingerPresent_) return; // never both
    const int key = fromMouse ? 0 : id;
    if (mustWait(key, fromMouse)) {
        heldOver_.push_back({key, phase, position, fromMouse});
        return;
    }
    if (!fromMouse) fingerPresent_ = true;
    if (!fromMouse && phase == TouchPhase::Began) {
        // A finger takes over from a mouse touch.
        touches_.erase(
            std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.fromMouse; }),
            touches_.end());
    }
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == key && t.fromMouse == fromMouse; });
    if (it == touches_.end()) {
        if (phase != TouchPhase::Began) return; // a touch must begin before it moves
        touches_.push_back({key, position, {0, 0}, phase, fromMouse});
        return;
    }
    it->deltaPosition += position - it->position; // every move of the frame
    it->position = position;
    it->phase = phase;
    if (!fromMouse && (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)) {
        fingerPresent_ = std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
            return !t.fromMouse && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled;
        });
    }
}

} // namespace qt
