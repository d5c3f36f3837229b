#pragma once
#include "platform/core/scene_registry.h"

namespace qt {

// Registers 0 "Menu", 1 "Hunt", 2 "Survive".
void registerGameScenes(SceneRegistry& registry);

} // namespace qt
