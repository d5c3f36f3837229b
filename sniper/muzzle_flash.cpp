/*
 * Fades the light on its own object, with the light's intensity as the only state.
 */
#include "sniper/muzzle_flash.h"

#include "platform/core/camera.h"
#include "platform/core/game_time.h"
#include "platform/core/inspector.h"
#include "platform/core/object.h"

namespace qt {

void MuzzleFlash::update() {
    Light* light = object().get<Light>();
    if (!light || light->intensity <= 0) return;
    light->intensity -= Speed * gameTime().deltaTime();
    // Also catches an overshoot: 0.1 less 0.3 ends at 0, not -0.2.
    if (light->intensity < 0.05f) light->intensity = 0;
}

void MuzzleFlash::inspect(Inspector& in) {
    in.field("Speed", Speed);
}

} // namespace qt
