/*
 * Recomputes the rotation every frame, so the sign follows when either it or the camera moves.
 */
#include "menu/warning.h"

#include "base/singleton.h"
#include "game/game_ui.h"

namespace qt {

void Warning::update() {
    const Vec3 camera = instanceOf<GameUI>().fpsCamera->position();
    // Camera minus sign points at the camera; swapped, the sign would show its back.
    object().setRotation(lookRotation(camera - object().position()));
}

} // namespace qt
