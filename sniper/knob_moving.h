#pragma once
// The scope's zoom knob: pressed on its collider, a finger moving down turns it in and up turns it
// out; every band of 10 degrees it enters asks the input controller for one scope step.

#include "platform/core/behaviour.h"

#include <vector>

namespace qt {

class KnobMoving : public Behaviour {
    QT_COMPONENT(KnobMoving)
    bool moveKnob = false; // the knob is held
    Vec3 ip{0, 0, 0};      // pointer position at the last knob step, pixels
    std::vector<int> keys; // the bands other than the current one
    int prevKey = 0;       // the current band

    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    // One knob step toward the pointer's height `y`: turns by `degrees` (in when `y` is below the
    // last pointer height, out when above) unless the knob is at that end.
    void turnToward(float y, float degrees);
    // A notch of the wheel or the d-pad: to the middle of the next band, so each notch asks for
    // exactly one scope step (a turn of a whole band from rest would land on a band's edge).
    void turnOneBand(bool in);
    void zooming(int i);
    void zoomingReduce(int i);

  private:
    Routine knobRoutine();
    bool enterBand(int i);
    Vec2 pointer_{0, 0};
};

} // namespace qt
