// DianosurMoving, per frame and on hits; its timed routines are in dianosur_moving_routines.cpp.
#include "dinosaurs/dianosur_moving.h"

#include "base/dinosaur_animation.h"
#include "base/singleton.h"
#include "dinosaurs/dinosaur_spawn.h"
#include "dinosaurs/dinosaur_tags.h"
#include "dinosaurs/steering.h"
#include "game/game_manager.h"
#include "game/game_ui.h"
#include "menu/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/inspector.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/core/random.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace qt {

void DianosurMoving::awake() {
    hit = false;
    dinoAnimator = object().get<Animator>();
    agent = object().get<NavMeshAgent>();
}

// Half of the normal dinosaurs stand for a second as they appear, then run their whole path.
void DianosurMoving::start() {
    if (object().tag == tags::kDino && engine().random.range(1, 3) == 1) startRoutine(dinosurHitted());
}

void DianosurMoving::update() {
    // 1. the path step
    if (!hit && !agent->pathPending() && !instanceOf<GameManager>().gamePaused) followPath();
    // 2. turning along its walk toward the waypoint, or after an attack toward the rifle
    if (!instanceOf<GameUI>().gameOver && tempTarget) rotateTowards(tempTarget->position());
    // 3. one dinosaur attacking freezes them all
    if (instanceOf<GameUI>().dinoAttacked) gameOverAttacked();
}

void DianosurMoving::followPath() {
    if (!arrived(*agent)) return;
    if (i < int(targets.size())) {
        tempTarget = targets[size_t(i)];
        agent->setDestination(tempTarget->position());
        ++i;
        if (i == int(targets.size()) && tags::chargesPlayer(object().tag)) {
            startRoutine(dinosurHitted());
            instanceOf<SoundManager>().makeDinoRoaring();
        }
        return;
    }
    arriveAtPathEnd();
}

void DianosurMoving::arriveAtPathEnd() {
    const std::string& tag = object().tag;
    if (tags::chargesPlayer(tag)) {
        startRoutine(attackMode()); // sets dinoAttacked before this frame's freeze test
        tempTarget = instanceOf<GameUI>().gun;
        instanceOf<SoundManager>().makeDinoRoaring();
        hit = true;
        engine().log.info("hit1");
    } else if (tag == tags::kDino) {
        // A normal dinosaur that walked its whole path just leaves: no score, no penalty.
        removeDinosaur(instanceOf<DinosaurSpawn>().totalDinosaurs, object());
        engine().destroy(&object());
    }
}

// It faces where it walks: the agent's way bends round obstacles and other dinosaurs, and a
// walker that faced its waypoint instead would slide sideways along those bends.
void DianosurMoving::rotateTowards(const Vec3& to) {
    const Vec3 walk = agent->enabled() ? agent->velocity() : Vec3(0);
    faceWalk(object(), walk, to, gameTime().deltaTime());
}

// The animation's root displacement becomes the agent's speed along its path.
bool DianosurMoving::onRootMotion(const Vec3& deltaPosition, const Quat&) {
    const float dt = gameTime().deltaTime();
    if (!instanceOf<GameManager>().gamePaused && dt > 0 && agent->enabled())
        agent->setVelocity(deltaPosition / dt);
    return true;
}

void DianosurMoving::dinoHitted(int lost) {
    health -= float(lost);
    if (health <= 0)
        stopDinoMoving();
    else
        startRoutine(playHitAnimaton());
}

void DianosurMoving::stopDinoMoving() {
    engine().log.info("Stopping Moving");
    hit = true;
    // A frozen or already fallen dinosaur keeps the pose it has.
    if (agent->enabled()) {
        agent->resetPath();
        agent->setEnabled(false);
        setState(
            engine().random.range(dino_anim::kFallLeft, dino_anim::kFallRight + 1)); // one of the two falls
    }
    if (object().tag == tags::kDino) instanceOf<GameUI>().increaseDangerBar();
    startRoutine(dinosaurAfterFalling(object().child(1)));
}

void DianosurMoving::gameOverAttacked() {
    if (!agent->enabled()) return;
    hit = true;
    agent->resetPath();
    agent->setEnabled(false);
}

void DianosurMoving::ResetDino() {
    engine().log.info("Resetting Dino");
    hit = false;
    instanceOf<GameUI>().dinoAttacked = false;
    // Applied to the template, whose awake never ran: its own agent, not the looked-up one.
    object().get<NavMeshAgent>()->setEnabled(true);
}

void DianosurMoving::bulletHittedToAttack() {
    startRoutine(dinosurHitted());
}

void DianosurMoving::runningDinoAttacked() {
    stopDinoMoving();
}

int DianosurMoving::getRunningID() {
    return engine().random.range(1, 3);
}

void DianosurMoving::setState(int value) {
    dinoAnimator->setInteger(dino_anim::kState, value);
}

int DianosurMoving::state() const {
    return dinoAnimator->getInteger(dino_anim::kState);
}

void DianosurMoving::inspect(Inspector& in) {
    in.field("targets", targets);
    in.field("agent", agent);
    in.field("health", health);
    in.field("i", i);
    in.field("hit", hit);
    in.field("isRunning", isRunning);
    in.field("dinoAnimator", dinoAnimator);
    in.field("tempTarget", tempTarget);
    in.field("dinoDead", dinoDead);
    // The animator's parameter, so that dumps follow the clips and scripts can set it.
    if (dinoAnimator) {
        int shown = state();
        in.field(dino_anim::kState, shown);
        if (shown != state()) setState(shown);
    }
}

std::span<const Operation> DianosurMoving::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&DianosurMoving::dinoHitted>("dinoHitted"),
        operation<&DianosurMoving::stopDinoMoving>("stopDinoMoving"),
        operation<&DianosurMoving::ResetDino>("ResetDino"),
        operation<&DianosurMoving::gameOverAttacked>("gameOverAttacked"),
        operation<&DianosurMoving::dinosurHitted>("dinosurHitted"),
        operation<&DianosurMoving::playHitAnimaton>("playHitAnimaton"),
        operation<&DianosurMoving::attackMode>("attackMode"),
        operation<&DianosurMoving::slowMotionJumping>("slowMotionJumping"),
        operation<&DianosurMoving::bulletHittedToAttack>("bulletHittedToAttack"),
        operation<&DianosurMoving::runningDinoAttacked>("runningDinoAttacked"),
        operation<&DianosurMoving::getRunningID>("getRunningID"),
    };
    return kOperations;
}

} // namespace qt
