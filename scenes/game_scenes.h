#pragma once
#include "platform/core/scene_registry.h"

namespace qt {

class Engine;

// Registers 0 "Menu", 1 "Hunt", 2 "Survive".
void registerGameScenes(SceneRegistry& registry);

// Starts generating the world's art and sounds on worker threads, or reading them from the art
// cache in the engine's data folder, so the first scene finds them made, or nearly.
void startGeneratingWorld(Engine& engine);

} // namespace qt
