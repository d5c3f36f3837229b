#pragma once
#include "platform/core/scene_registry.h"

namespace qt {

class Log;

// Registers 0 "Menu", 1 "Hunt", 2 "Survive".
void registerGameScenes(SceneRegistry& registry);

// Starts generating the world's art and sounds on worker threads, so the first scene finds them
// made, or nearly. A broken path file logs one line to `log`.
void startGeneratingWorld(Log& log);

} // namespace qt
