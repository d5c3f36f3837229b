#pragma once
// The landscape, the player's rig, the dinosaur templates and the paths of each scene.
// Game behaviours are attached by the scene builders (scenes/*.cpp), not here.

#include "platform/core/object.h"
#include "platform/core/texture.h"

#include <array>
#include <memory>
#include <vector>

namespace qt::world {

// The rifle and everything drawn with it are on this layer: only the rifle camera draws it.
inline constexpr int kViewModelLayer = 8;

struct PlayerRig {
    Object* root = nullptr;                   // at the vantage point
    Object* viewCamera = nullptr;             // the player's look; its field of view is the scope zoom
    Object* rifleCamera = nullptr;            // draws the rifle over the view
    Object* actionCamera = nullptr;           // the bullet-time camera, disabled until a shot is followed
    Object* rifle = nullptr;                  // the rifle model under the rifle camera, with a ClipPlayer
                                              // holding "Idle", "Shoot", "Reload" and "Bolt"
    Object* muzzlePoint = nullptr;            // at the muzzle, moving with the recoil
    Object* shellSpawn = nullptr;             // at the ejection port; its right is the throw
    Object* caseTemplate = nullptr;           // a spent case with a body, on the ignore-ray layer
    Object* muzzleFlashTemplate = nullptr;    // with a fading light
    Object* bulletTemplate = nullptr;         // a body under gravity without collider, and its tracer
    Object* actionLight = nullptr;            // the action camera's spot light
    std::shared_ptr<const Texture> crosshair; // drawn when the scope is down
    std::shared_ptr<const Texture> scopeLens; // screen-sized: black round the lens, with the reticle
};

// Effect templates: particles thrown along the object's forward axis.
struct Effects {
    Object* impactDust = nullptr; // a bullet in the ground
    Object* bloodSpray = nullptr; // a bullet in a dinosaur
    Object* caseDust = nullptr;   // a case landing
};

// Waypoint objects; element 0 is where a dinosaur is created.
using Path = std::vector<Object*>;

struct HuntWorld {
    PlayerRig rig;
    Effects effects;
    std::array<Path, 3> normalPaths;
    std::array<Path, 2> attackPaths;  // each ends at the player
    std::vector<Vec3> createPosition; // one per normal path
    Object* dinoTemplate = nullptr;   // tag "Dino", made with Engine::createTemplate
    Object* attackTemplate = nullptr; // tag "Attack", made with Engine::createTemplate
    Object* wanderer = nullptr;       // a herbivore by the pond, untagged, walking at its agent's pace
    Path wandererLoop;
};

struct SurviveWorld {
    PlayerRig rig;
    Effects effects;
    std::array<Path, 3> runnerPaths;  // each ends at the player
    Object* runnerTemplate = nullptr; // tag "Running", made with Engine::createTemplate
    Object* patroller = nullptr;      // a predator at the far end of the valley, untagged
    Path patrolLoop;
    Object* groundEnemy = nullptr; // a runner on a character controller, its poses on a ClipPlayer
};

// A dinosaur's colliders, for the hit receivers.
struct HitZones {
    Object* head = nullptr; // a sphere on the head segment
    Object* body = nullptr; // a capsule along the body (the dinosaur's child 0)
};
HitZones hitZones(const Object& dinosaur);

HuntWorld buildHuntWorld(Engine& engine);
SurviveWorld buildSurviveWorld(Engine& engine);
void buildMenuBackdrop(Engine& engine);

} // namespace qt::world
