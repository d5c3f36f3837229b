#pragma once
// The pieces the scene builders of world.cpp put together.

#include "art/dinosaurs.h"
#include "game/player_settings.h"
#include "platform/navigation/navigation.h"
#include "scenes/world/world.h"
#include "scenes/world/world_art.h"

#include <string>

namespace qt::world {

// How the valley's navigation mesh is built (the cache is keyed by these too).
navigation::BuildSettings valleyNavSettings();
// The detail the player's graphics preset asks of a scene built now.
GraphicsDetail sceneGraphics(Engine& engine);

// Terrain (collider, navigation surface), water, distant mountains, props, sun, sky and fog.
void buildLandscape(Engine& engine, const WorldArt& art);

// A dinosaur template: tag, animator, navigation agent, hitboxes; children 0 "BodyHitbox",
// 1 "Body" (the segments) and, with `warning`, 2 "Warning".
Object* buildDinosaurTemplate(Engine& engine, const WorldArt& art, art::DinoKind kind,
                              const std::string& name, const std::string& tag, bool warning);

// Body and head receivers on a dinosaur template's hit zones, bleeding `fx.bloodSpray`.
void addHitReceivers(Object& dinosaur, const Effects& fx);

// The player at the vantage point with the view, rifle and action cameras and the rifle.
PlayerRig buildPlayerRig(Engine& engine, const WorldArt& art);

// Creatures that no spawner makes, standing at the first point of their loop: a herbivore that
// walks at its agent's own pace, a predator moved by its animation's root motion, and a runner on
// a character controller whose poses "Run" and "Idle" are on a ClipPlayer.
Object* buildWanderer(Engine& engine, const WorldArt& art, const Path& loop);
Object* buildPatroller(Engine& engine, const WorldArt& art, const Path& loop);
Object* buildGroundEnemy(Engine& engine, const WorldArt& art, Vec2 groundXZ);
Effects buildEffects(Engine& engine);

// Waypoint objects on the ground (under a holder object named like the path).
Path buildPath(Engine& engine, const WorldArt& art, const std::vector<PathData>& paths,
               const std::string& name);

} // namespace qt::world
