#include "scenes/world/flash_fade.h"

#include "platform/core/engine.h"
#include "platform/core/game_time.h"

#include <algorithm>

namespace qt::world {

void FlashFade::start() {
    fullScale_ = object().localScale();
    // Golden-angle steps by creation order: varied, and no draw from the game's seeded random.
    const float roll = float(object().creationIndex() % 360u) * 137.5f;
    object().setLocalRotation(object().localRotation() * angleAxis(roll, {0, 0, 1}));
}

void FlashFade::update() {
    age_ += object().engine().time.deltaTime();
    const float left = duration > 0 ? 1 - age_ / duration : 0.0f;
    object().setLocalScale(fullScale_ * std::max(0.0f, left));
}

} // namespace qt::world
