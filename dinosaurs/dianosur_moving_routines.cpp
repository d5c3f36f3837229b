// DianosurMoving's timed routines. Every wait is scaled time: slow motion stretches them and a
// time scale of 0 holds them.
#include "base/dinosaur_animation.h"
#include "base/pref_keys.h"
#include "base/singleton.h"
#include "dinosaurs/dianosur_moving.h"
#include "dinosaurs/dinosaur_spawn.h"
#include "dinosaurs/dinosaur_tags.h"
#include "dinosaurs/running_dinosaurs.h"
#include "game/game_manager.h"
#include "game/game_ui.h"
#include "menu/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace qt {

namespace {

constexpr float kStandSeconds = 1.0f;
constexpr float kBloodDelaySeconds = 0.2f;
constexpr float kLieStillSeconds = 3.0f;
constexpr float kBlinkSeconds = 0.2f;

} // namespace

// isRunning is set before the first wait and is not cleared here, so a later start, from a bullet
// or from choosing the last waypoint, only passes a frame and does not stop the dinosaur again.
Routine DianosurMoving::dinosurHitted() {
    if (isRunning) {
        co_await wait::nextFrame();
        co_return;
    }
    isRunning = true;
    if (agent->enabled()) agent->isStopped = true; // keeps its path
    setState(dino_anim::kStand);
    co_await wait::seconds(kStandSeconds);
    // Tested again because a fall or a freeze during the second of standing disables the agent.
    if (agent->enabled()) agent->isStopped = false;
    setState(dino_anim::kRun);
    co_await wait::nextFrame();
}

// Path following goes on under the reaction.
Routine DianosurMoving::playHitAnimaton() {
    setState(dino_anim::kHit);
    instanceOf<SoundManager>().makeDinoRoaring();
    co_await wait::seconds(dino_anim::kHitReactionSeconds);
    setState(dino_anim::kWalk);
}

Routine DianosurMoving::attackMode() {
    GameUI& hud = instanceOf<GameUI>();
    // Set before any wait: update() reads the flag right after the path step that starts this
    // routine, and each dinosaur's gameOverAttacked() then stops its agent.
    hud.dinoAttacked = true;
    // A Hunt scene entered with the Survive flag set has no survive spawner.
    RunningDinosaurs* survive = RunningDinosaurs::instance.get();
    if (engine().prefs.get(keys::kSurvive) == 1 && survive) survive->stopSpawning = true;
    setState(dino_anim::kAttack);
    if (object().tag == tags::kRunning && survive) survive->playerDead = true; // the timer stops
    co_await wait::seconds(kBloodDelaySeconds);
    hud.startRoutine(hud.playerblood()); // runs on the HUD: it outlives this dinosaur
    co_await wait::nextFrame();
}

Routine DianosurMoving::dinosaurAfterFalling(Handle<Object> body) {
    if (object().tag == tags::kAttack)
        instanceOf<SoundManager>().makeBigDinoDeadSound();
    else
        instanceOf<SoundManager>().makeDinoDeadSound();
    // Further hits on a fallen dinosaur can start this routine again; the flag keeps its kill to
    // one count.
    if (!dinoDead) countKill();
    // From here to the destruction takes 3 + 2 * (0.2 + 0.2) = 3.8 scaled seconds, give or take
    // the frames the waits end on.
    co_await wait::seconds(kLieStillSeconds);
    // Two blinks, then gone.
    for (int blink = 0; blink < 2; ++blink) {
        body->setActive(false);
        co_await wait::seconds(kBlinkSeconds);
        body->setActive(true);
        co_await wait::seconds(kBlinkSeconds);
    }
    body->setActive(false);
    engine().destroy(&object());
}

// Takes the dinosaur off the live list of its kind and scores it: 20 for an attack dinosaur, 5 for
// a normal one, 1 for a runner. This happens as it falls, not when its body goes, so a normal kill
// frees a place under the spawner's cap at once. With another tag nothing is scored and dinoDead
// stays false.
void DianosurMoving::countKill() {
    const std::string& tag = object().tag;
    if (tag == tags::kAttack) {
        dinoDead = true;
        object().child(2)->setActive(false); // the warning sign
        removeDinosaur(instanceOf<DinosaurSpawn>().attackDinosaurs, object());
        instanceOf<GameUI>().increaseLdinoScore(20);
    } else if (tag == tags::kDino) {
        dinoDead = true;
        removeDinosaur(instanceOf<DinosaurSpawn>().totalDinosaurs, object());
        instanceOf<GameUI>().increseSdinoScore(5);
    } else if (tag == tags::kRunning) {
        dinoDead = true;
        removeDinosaur(instanceOf<RunningDinosaurs>().activeDinosaurs, object());
        instanceOf<GameUI>().RunningModeScore(1);
    }
}

// Nothing starts it; scene data may.
Routine DianosurMoving::slowMotionJumping() {
    co_await wait::seconds(2.0f);
    engine().log.info("Slow Motion Started");
    GameManager& manager = instanceOf<GameManager>();
    // While this is set, DianosurMoving takes no path steps and passes no root motion to its
    // agent.
    manager.gamePaused = true;
    gameTime().setTimeScale(0.3f);
    // Scaled time again: at 0.3 this one second lasts about 1 / 0.3 = 3.3 real seconds.
    co_await wait::seconds(1.0f);
    manager.gamePaused = false;
    gameTime().setTimeScale(1);
    co_await wait::nextFrame();
}

} // namespace qt
