#pragma once
// The pieces every mode scene holds around its world: the managers, the HUD, the panels, the
// cross-promotion popup, the sounds and the persistent services. Each builder creates its
// objects and fills the managers' scene references; controls call operations by their names.

#include "game/game_mode.h"
#include "platform/core/object.h"
#include "scenes/world/world.h"

#include <string>
#include <vector>

namespace qt {

class Engine;
class GameManager;
class GameUI;
class SettingsPanel;
class SoundManager;
} // namespace qt

namespace qt::scene {

struct ModeScene {
    GameMode mode; // which score, status and results the scene shows
    GameManager& manager;
    GameUI& hud;
    SoundManager& sound;
};

SoundManager& buildSoundManager(Engine& e);
// The rifle, the look and touch controls and the bullet-time camera on the player's rig.
void buildPlayerControls(GameManager& manager, const world::PlayerRig& rig, const world::Effects& fx);
// Life icons, score or kill counter with timer, danger bar and icon, feedback line, the pause,
// zoom and fire controls, the zoom backdrop, the cross and the blood overlay. Returns the
// survival timer's text object in Survive mode, else nullptr.
Object* buildHud(Engine& e, const ModeScene& scene, const world::PlayerRig& rig, Object& canvas);
// The first-round guide's hint line and the spotting aid's marks; after the HUD, whose range
// finder the guide reads and whose widgets the marks keep off.
void buildGuide(Engine& e, const ModeScene& scene, const world::PlayerRig& rig, Object& canvas);
// Pause (which opens `settings`), game over, help window, rate-us and reward panels.
void buildPanels(Engine& e, const ModeScene& scene, Object& canvas, SettingsPanel& settings);
// The popup of the revive offer, with its continue and decline controls.
void buildPromoPopup(Engine& e, const ModeScene& scene, Object& canvas);
// A health bar floating over `dinosaur` (a template: every copy gets its own), its child 3.
void addHealthBar(Engine& e, Object& dinosaur);
// The persistent singletons a scene relies on; later copies step aside.
void buildPersistentServices(Engine& e);

// Feedback after a shot. The last line of each list is never drawn.
extern const std::vector<std::string> kShootSuccessLines;
extern const std::vector<std::string> kShootFailLines;

} // namespace qt::scene
