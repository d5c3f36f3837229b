#pragma once
// The landscape, the player's rig, the dinosaur templates and the paths of each scene.
// Game behaviours are attached by the scene builders (scenes/*.cpp), not here.

#include <array>
#include <vector>

#include "platform/core/engine.h"

namespace qt::world {

struct PlayerRig {
    Object* root = nullptr;         // at the vantage point
    Object* viewCamera = nullptr;   // the player's look; its field of view is the scope zoom
    Object* rifleCamera = nullptr;  // draws the rifle over the view
    Object* actionCamera = nullptr; // the bullet-time camera, disabled until a shot is followed
    Object* rifle = nullptr;        // the rifle model under the rifle camera
};

// Waypoint objects; element 0 is where a dinosaur is created.
using Path = std::vector<Object*>;

struct HuntWorld {
    PlayerRig rig;
    std::array<Path, 3> normalPaths;
    std::array<Path, 2> attackPaths; // each ends at the player
    std::vector<Vec3> createPosition; // one per normal path
    Object* dinoTemplate = nullptr;   // tag "Dino", made with Engine::createTemplate
    Object* attackTemplate = nullptr; // tag "Attack", made with Engine::createTemplate
};

struct SurviveWorld {
    PlayerRig rig;
    std::array<Path, 3> runnerPaths; // each ends at the player
    Object* runnerTemplate = nullptr; // tag "Running", made with Engine::createTemplate
};

HuntWorld buildHuntWorld(Engine& engine);
SurviveWorld buildSurviveWorld(Engine& engine);
void buildMenuBackdrop(Engine& engine);

} // namespace qt::world
