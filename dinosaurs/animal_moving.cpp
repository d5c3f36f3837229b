/*
 * Walks a navigation agent round a closed loop of waypoints, one destination at a time. start()
 * looks up the agent and hands the animator its settings once; update() then gives out the next
 * waypoint each time the agent has arrived. Damage comes in through loseHelth(), which is also
 * offered as an operation and ends by destroying the object.
 */
#include "dinosaurs/animal_moving.h"

#include "base/dinosaur_animation.h"
#include "dinosaurs/steering.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/core/operations.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace qt {

void AnimalMoving::start() {
    instance = Handle<AnimalMoving>(this);
    agent = object().get<NavMeshAgent>();
    Animator* animator = object().get<Animator>();
    animator->setInteger(dino_anim::kState, animationState);
    if (attack) animator->setBool("Attack", true);
}

void AnimalMoving::update() {
    // The empty test also protects the modulo below, which would divide by zero.
    if (!scare || agent->pathPending() || !arrived(*agent) || targets.empty()) return;
    agent->setDestination(targets[size_t(i)]->position());
    // With 3 targets i runs 0, 1, 2, 0.
    i = (i + 1) % int(targets.size());
}

void AnimalMoving::loseHelth(int hl) {
    health -= float(hl);
    if (health <= 0) engine().destroy(&object());
}

void AnimalMoving::inspect(Inspector& in) {
    in.field("targets", targets);
    in.field("agent", agent);
    in.field("scare", scare);
    in.field("i", i);
    in.field("animationState", animationState);
    in.field("attack", attack);
    in.field("health", health);
}

std::span<const Operation> AnimalMoving::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&AnimalMoving::loseHelth>("loseHelth"),
    };
    return kOperations;
}

} // namespace qt
