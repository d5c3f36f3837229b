#include "sniper/desktop_controls.h"

#include "platform/core/input.h"
#include "platform/core/inspector.h"
#include "sniper/knob_moving.h"

#include <cmath>
#include <initializer_list>

namespace qt {

namespace {

// Several keys of one list going down in the same frame still make one click.
bool anyDown(const Input& input, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (input.keyDown(k)) return true;
    return false;
}

} // namespace

void DesktopControls::press(Button* control) {
    if (control && control->isActiveAndEnabled()) control->click();
}

void DesktopControls::update() {
    const Input& input = gameInput();
    if (anyDown(input, {"Space", "F", "PadA", "PadRightShoulder", "PadRightTrigger"})) press(fire.get());
    if (anyDown(input, {"Z", "MouseRight", "PadX", "PadLeftShoulder"})) press(zoom.get());

    float notches = input.wheel();
    if (input.keyDown("PadUp")) notches += 1;
    if (input.keyDown("PadDown")) notches -= 1;
    KnobMoving* k = knob.get();
    if (!k || !k->isActiveAndEnabled()) {
        // With the scope down, turning in raises it first (at its current step).
        if (notches >= 1) press(zoom.get());
        return;
    }
    // Away turns in, as a finger moving down the knob does.
    for (int i = 0; i < int(std::fabs(notches)); ++i)
        k->turnOneBand(notches > 0);
}

void DesktopControls::inspect(Inspector& in) {
    in.field("fire", fire);
    in.field("zoom", zoom);
    in.field("knob", knob);
}

} // namespace qt
