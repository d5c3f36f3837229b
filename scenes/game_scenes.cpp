#include "scenes/game_scenes.h"

#include "scenes/world/world.h"

namespace qt {

void registerGameScenes(SceneRegistry& registry) {
    registry.add(0, "Menu", [](Engine& e) { world::buildMenuBackdrop(e); });
    registry.add(1, "Hunt", [](Engine& e) { world::buildHuntWorld(e); });
    registry.add(2, "Survive", [](Engine& e) { world::buildSurviveWorld(e); });
}

} // namespace qt
