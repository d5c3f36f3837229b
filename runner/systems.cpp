#include "runner/systems.h"

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/engine_system.h"
#include "platform/render/window.h"

namespace qt::runner {

// Until the renderer lands, the window is cleared and swapped each frame.
struct Systems::Parts {
    Engine& engine;
    Window* window;
    bool stats;
};

Systems::Systems(Engine& engine, Window* window, bool stats)
    : parts_(std::make_unique<Parts>(Parts{engine, window, stats})) {}

Systems::~Systems() = default;

void Systems::printStats() const {}

void registerExtraScenes(SceneRegistry&) {}

} // namespace qt::runner
