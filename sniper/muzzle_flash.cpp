/*
 * Ramps the light on its own object down linearly, then leaves it alone.
 */
#include "sniper/muzzle_flash.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"

namespace qt {

void MuzzleFlash::update() {
    Light* light = object().get<Light>();
    if (!light || light->intensity <= 0) return;
    light->intensity -= Speed * engine().time.deltaTime();
    // Also catches a step that went below zero, so no negative intensity remains.
    if (light->intensity < 0.05f) light->intensity = 0;
}

void MuzzleFlash::inspect(Inspector& in) {
    in.field("Speed", Speed);
}

} // namespace qt
