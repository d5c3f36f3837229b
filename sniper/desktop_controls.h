#pragma once
// Keys, a gamepad and the mouse wheel on a desktop: they press the HUD's fire and zoom controls
// (so a hidden or locked control takes nothing from them either) and turn the zoom knob.
// The mouse itself drags as a finger; Escape and the pad's B are the back key.

#include "platform/core/behaviour.h"
#include "platform/core/ui.h"

namespace qt {

class KnobMoving;

class DesktopControls : public Behaviour {
    QT_COMPONENT(DesktopControls)
    Handle<Button> fire;     // pressed by Space, F, the pad's A, right shoulder or right trigger
    Handle<Button> zoom;     // pressed by Z, the right mouse button, the pad's X or left shoulder
    Handle<KnobMoving> knob; // turned a band a notch by the wheel (away: in) and the d-pad (up: in)

    void update() override;
    void inspect(Inspector& in) override;

  private:
    void press(Button* control);
};

} // namespace qt
