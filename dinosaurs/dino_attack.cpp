/*
 * Keeps a navigation agent circling a list of waypoints, with the animation supplying its speed.
 * fixedUpdate() picks the next waypoint once the agent has come to rest near the last, and turns
 * the object as it walks; tempTarget stays empty, and the turning off, until a first waypoint is
 * chosen. onRootMotion() feeds the agent that start() looked up.
 */
#include "dinosaurs/dino_attack.h"

#include "dinosaurs/steering.h"
#include "platform/animation/animator.h"
#include "platform/core/game_time.h"
#include "platform/core/inspector.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/navigation/nav_mesh_agent.h"

#include <string>

namespace qt {

void DinoAttack::start() {
    agent = object().get<NavMeshAgent>();
    dinoAnimator = object().get<Animator>();
}

void DinoAttack::fixedUpdate() {
    Log& log = gameLog();
    log.info(std::to_string(agent->remainingDistance()));
    if (!agent->pathPending() && withinStoppingDistance(*agent)) {
        log.info("Yes");
        if (standsOrHasNoPath(*agent) && !targets.empty()) {
            tempTarget = targets[size_t(i)];
            agent->setDestination(tempTarget->position());
            i = (i + 1) % int(targets.size());
        }
    }
    if (tempTarget) faceWalk(object(), agent->velocity(), tempTarget->position(), gameTime().deltaTime());
}

bool DinoAttack::onRootMotion(const Vec3& deltaPosition, const Quat&) {
    gameLog().info("Animator Moving");
    const float dt = gameTime().deltaTime();
    // Displacement over time gives velocity: 0.05 units in 0.02 s is 2.5 units per second. A dt of
    // 0 would divide by zero.
    if (dt > 0) agent->setVelocity(deltaPosition / dt);
    return true;
}

void DinoAttack::inspect(Inspector& in) {
    in.field("agent", agent);
    in.field("dinoAnimator", dinoAnimator);
    in.field("targets", targets);
    in.field("tempTarget", tempTarget);
    in.field("i", i);
}

} // namespace qt
