#pragma once
// The hold-breath control on the HUD: while its button is held (or Shift, or the gamepad's left
// trigger) the gun handler holds the breath, and lets it go on release. A hidden control lets go
// too, so a breath is never held past the scope or the round.

#include "platform/core/behaviour.h"
#include "platform/core/ui.h"

#include <string>
#include <vector>

namespace qt {

class GunHanddle;

class HoldBreathControl : public Behaviour {
    QT_COMPONENT(HoldBreathControl)
    Handle<GunHanddle> gunHanddle;
    std::vector<std::string> keys{"Left Shift", "Right Shift", "PadLeftTrigger"};
    bool held = false; // the breath is being held through this control

    void update() override;
    void onDisable() override;
    void inspect(Inspector& in) override;

  private:
    bool pressedNow() const;
    void hold(bool on);
};

} // namespace qt
