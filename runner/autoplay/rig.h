#pragma once
// The parts of a mode scene the bot reads as a player would see them (the view, the rifle's
// state, the controls on screen), found once per frame from the scene's live singletons.

#include <optional>

namespace qt {
class Camera;
class FPSController;
class FPSInputControllerMobile;
class GameManager;
class GameUI;
class Gun;
class Object;
} // namespace qt

namespace qt::runner::autoplay {

struct Rig {
    GameUI* hud = nullptr;
    GameManager* manager = nullptr;
    FPSInputControllerMobile* controls = nullptr;
    FPSController* look = nullptr;
    Gun* gun = nullptr;
    Camera* view = nullptr;
    Object* fireButton = nullptr;
    Object* zoomButton = nullptr;
    Object* zoomPanel = nullptr; // the knob sits under its centre
    float muzzleVelocity = 0;    // of the rifle's bullets, metres per second
};

// The rig of the scene that runs now; nothing outside a mode scene.
std::optional<Rig> findRig();

} // namespace qt::runner::autoplay
