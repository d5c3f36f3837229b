/*
 * Connects the scene builders and world generators to the engine: one function fills the registry
 * by index and name, the other starts art, then sounds, for one data folder.
 */
#include "scenes/game_scenes.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "scenes/mode_scenes.h"
#include "scenes/world/world_art.h"
#include "scenes/world/world_sounds.h"

namespace qt {

void registerGameScenes(SceneRegistry& registry) {
    registry.add(0, "Menu", scene::buildMenuScene);
    registry.add(1, "Hunt", scene::buildHuntScene);
    registry.add(2, "Survive", scene::buildSurviveScene);
}

void startGeneratingWorld(Engine& engine) {
    world::startWorldArt(engine.log, engine.dataDir());
    world::startWorldSounds(engine.dataDir());
}

} // namespace qt
