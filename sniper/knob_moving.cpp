#include "sniper/knob_moving.h"

#include "platform/core/game_time.h"
#include "platform/core/inspector.h"
#include "platform/core/object.h"
#include "platform/core/operations.h"
#include "sniper/fps_input_controller_mobile.h"

#include <algorithm>
#include <cmath>

namespace qt {

namespace {

constexpr float kTurnSpeed = 70; // degrees per second of game time while the finger moves

// Bands turning in: 340 < z <= 350 is step 1 ... 280 < z <= 290 is step 7.
int bandTurningIn(float z) {
    // At 345 this gives 1 while bandTurningOut gives 0, so reversing within the same ten degrees
    // already steps the scope back.
    for (int step = 1; step <= 7; ++step)
        if (z > 350 - 10.0f * float(step) && z <= 360 - 10.0f * float(step)) return step;
    return -1;
}

// Bands turning out: 280 <= z < 290 is step 6 ... 340 <= z < 350 is step 0.
int bandTurningOut(float z) {
    for (int step = 0; step <= 6; ++step)
        if (z >= 340 - 10.0f * float(step) && z < 350 - 10.0f * float(step)) return step;
    return -1;
}

// The middle of the next band a notch turns into: in from rest (350) to 345, then 335 ... 285;
// out to 295 ... 345, then 349 inside the top band, where a step out is still asked for.
float nextBandMiddle(float z, bool in) {
    constexpr float kSlack = 0.5f;
    if (in) {
        for (float c = 345; c >= 285; c -= 10)
            if (c < z - kSlack) return c;
        return -1;
    }
    for (float c = 285; c <= 345; c += 10)
        if (c > z + kSlack) return c;
    return z < 349 - kSlack ? 349 : -1;
}

FPSInputControllerMobile* controls() {
    return FPSInputControllerMobile::instance.get();
}

} // namespace

void KnobMoving::onPointerDown(const PointerEvent& e) {
    moveKnob = true;
    if (FPSInputControllerMobile* c = controls())
        c->panning = false; // dragging the knob does not look around
    pointer_ = e.position;
    ip = Vec3(e.position, 0);
    startRoutine(knobRoutine());
}

void KnobMoving::onPointerDrag(const PointerEvent& e) {
    pointer_ = e.position;
}

void KnobMoving::onPointerUp(const PointerEvent& /*e*/) {
    moveKnob = false;
}

Routine KnobMoving::knobRoutine() {
    while (moveKnob) {
        turnToward(pointer_.y, kTurnSpeed * gameTime().deltaTime());
        co_await wait::nextFrame();
    }
}

void KnobMoving::turnToward(float y, float degrees) {
    Object& self = object();
    const Vec3 e = self.localEulerAngles();
    // The limit is tested before the turn, so the last step can carry the knob slightly below 281.
    if (y < ip.y && e.z >= 281) {
        self.setLocalEulerAngles({e.x, e.y, e.z - degrees});
        if (const int step = bandTurningIn(self.localEulerAngles().z); step >= 0) zooming(step);
        // Moves only when the knob turned: a still finger causes no further turn, and after
        // pushing against an end the finger must come back past this height to reverse.
        ip = Vec3(pointer_.x, y, 0);
    } else if (y > ip.y && e.z < 350) {
        self.setLocalEulerAngles({e.x, e.y, e.z + degrees});
        if (const int step = bandTurningOut(self.localEulerAngles().z); step >= 0) zoomingReduce(step);
        ip = Vec3(pointer_.x, y, 0);
    }
}

void KnobMoving::turnOneBand(bool in) {
    const float z = object().localEulerAngles().z;
    const float target = nextBandMiddle(z, in);
    if (target < 0) return;
    turnToward(ip.y + (in ? -1.0f : 1.0f), std::abs(target - z));
}

// The lookup yields 0 for a band not in `keys`, so band 0 always passes.
bool KnobMoving::enterBand(int i) {
    // With keys {1, 2, 3} and prevKey 0, entering 1 leaves {2, 3, 0} and prevKey 1; a second 1 is
    // then not found and is refused.
    const auto it = std::find(keys.begin(), keys.end(), i);
    if ((it == keys.end() ? 0 : *it) != i) return false;
    keys.push_back(prevKey);
    prevKey = i;
    if (const auto first = std::find(keys.begin(), keys.end(), i); first != keys.end()) keys.erase(first);
    return true;
}

void KnobMoving::zooming(int i) {
    if (enterBand(i))
        if (FPSInputControllerMobile* c = controls()) c->lenceZooming(1);
}

void KnobMoving::zoomingReduce(int i) {
    if (enterBand(i))
        if (FPSInputControllerMobile* c = controls()) c->lenceZooming(-1);
}

void KnobMoving::inspect(Inspector& in) {
    in.field("moveKnob", moveKnob);
    in.field("ip", ip);
    in.field("keys", keys);
    in.field("prevKey", prevKey);
}

std::span<const Operation> KnobMoving::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&KnobMoving::zooming>("zooming"),
        operation<&KnobMoving::zoomingReduce>("zoomingReduce"),
    };
    return kOperations;
}

} // namespace qt
