// The two mode scenes: the world, then the managers, sounds, HUD, popup and panels that both
// share, then the spawner of the mode and the creatures that live on their own.
#include "scenes/mode_scenes.h"

#include "dinosaurs/animal_moving.h"
#include "dinosaurs/box_hitting.h"
#include "dinosaurs/dianosur_moving.h"
#include "dinosaurs/dino_attack.h"
#include "dinosaurs/dinosaur_spawn.h"
#include "dinosaurs/enemy.h"
#include "dinosaurs/running_dinosaurs.h"
#include "game/game_manager.h"
#include "game/game_ui.h"
#include "menu/warning.h"
#include "platform/core/engine.h"
#include "scenes/mode_scene_parts.h"
#include "scenes/settings_panel_layout.h"
#include "scenes/ui_kit.h"

namespace qt::scene {

namespace {

// Returns the survival timer's text object in Survive mode.
Object* buildSharedParts(Engine& e, GameMode mode, const world::PlayerRig& rig, const world::Effects& fx) {
    buildPersistentServices(e);
    SoundManager& sound = buildSoundManager(e);
    auto* manager = e.createObject("GameManager")->add<GameManager>();
    auto* hud = e.createObject("GameUI")->add<GameUI>();
    const ModeScene scene{mode, *manager, *hud, sound};
    buildPlayerControls(*manager, rig, fx);

    Object* hudCanvas = canvas(e, "HUDCanvas", 0);
    Object* timer = buildHud(e, scene, rig, *hudCanvas);
    buildGuide(e, scene, rig, *hudCanvas);
    // Over the pause panel, which opens it.
    SettingsPanel& settings = buildSettingsPanel(e, *canvas(e, "SettingsCanvas", 20),
                                                 {hud->fireButton, hud->zoomButton, hud->zoomBackground});
    Object* panels = canvas(e, "PanelCanvas", 10);
    buildPromoPopup(e, scene, *panels);
    buildPanels(e, scene, *panels, settings);
    return timer;
}

std::vector<Handle<Object>> handles(const world::Path& path) {
    return {path.begin(), path.end()};
}

} // namespace

void buildHuntScene(Engine& e) {
    const world::HuntWorld w = world::buildHuntWorld(e);
    buildSharedParts(e, GameMode::Hunt, w.rig, w.effects);
    w.dinoTemplate->add<DianosurMoving>();
    w.attackTemplate->add<DianosurMoving>();
    addHealthBar(e, *w.attackTemplate);
    w.attackTemplate->findChild("Warning")->add<Warning>();
    auto* spawner = e.createObject("DinosaurSpawn")->add<DinosaurSpawn>();
    spawner->dinoObject = w.dinoTemplate;
    spawner->AttackDino = w.attackTemplate;
    spawner->path1 = handles(w.normalPaths[0]);
    spawner->path2 = handles(w.normalPaths[1]);
    spawner->path3 = handles(w.normalPaths[2]);
    spawner->attack1 = handles(w.attackPaths[0]);
    spawner->attack2 = handles(w.attackPaths[1]);
    spawner->createPosition = w.createPosition;

    w.rig.caseTemplate->add<BoxHitting>(); // names what each spent case lands on
    auto* animal = w.wanderer->add<AnimalMoving>();
    animal->targets = handles(w.wandererLoop);
    animal->scare = true; // it keeps walking its round by the pond
}

void buildSurviveScene(Engine& e) {
    const world::SurviveWorld w = world::buildSurviveWorld(e);
    Object* timer = buildSharedParts(e, GameMode::Survive, w.rig, w.effects);
    auto* spawner = e.createObject("RunningDinosaurs")->add<RunningDinosaurs>();
    spawner->runningDino = w.runnerTemplate;
    spawner->path1 = handles(w.runnerPaths[0]);
    spawner->path2 = handles(w.runnerPaths[1]);
    spawner->path3 = handles(w.runnerPaths[2]);
    spawner->timer = timer;

    w.patroller->add<DinoAttack>()->targets = handles(w.patrolLoop);
    w.groundEnemy->add<Enemy>();
}

} // namespace qt::scene
