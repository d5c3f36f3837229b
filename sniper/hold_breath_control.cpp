/*
 * Polls the button and keys each frame and turns changes of the combined state into single hold
 * and release calls.
 */
#include "sniper/hold_breath_control.h"

#include "platform/core/input.h"
#include "platform/core/inspector.h"
#include "platform/core/object.h"
#include "sniper/gun_handdle.h"

namespace qt {

bool HoldBreathControl::pressedNow() const {
    if (const Button* b = object().get<Button>(); b && b->pressed) return true;
    const Input& input = gameInput();
    for (const std::string& k : keys)
        if (input.keyHeld(k)) return true;
    return false;
}

void HoldBreathControl::update() {
    // Button and keys count as one, so releasing one while another is down keeps the breath held.
    if (const bool pressed = pressedNow(); pressed != held) hold(pressed);
}

void HoldBreathControl::onDisable() {
    // update no longer polls once disabled, so the release has to be sent here.
    if (held) hold(false);
}

// 0 steadies the scope fully while the breath lasts; 1 is normal breathing.
void HoldBreathControl::hold(bool on) {
    held = on;
    if (GunHanddle* guns = gunHanddle.get()) guns->HoldBreath(on ? 0 : 1);
}

void HoldBreathControl::inspect(Inspector& in) {
    in.field("gunHanddle", gunHanddle);
    in.field("keys", keys);
    in.field("held", held);
}

} // namespace qt
