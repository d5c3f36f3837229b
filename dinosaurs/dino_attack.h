#pragma once
// A dinosaur placed by hand that walks a closed loop of waypoints for as long as it exists, at
// the speed of its animation's root motion. It takes no hits and reports nothing.

#include "platform/core/behaviour.h"

#include <vector>

namespace qt {

class Animator;
class NavMeshAgent;

class DinoAttack : public Behaviour {
    QT_COMPONENT(DinoAttack)
    Handle<NavMeshAgent> agent;
    Handle<Animator> dinoAnimator;       // read for root motion
    std::vector<Handle<Object>> targets; // the loop, set in the scene
    Handle<Object> tempTarget;
    int i = 0; // next waypoint

    void start() override;
    void fixedUpdate() override;
    bool onRootMotion(const Vec3& deltaPosition, const Quat& deltaRotation) override;
    void inspect(Inspector& in) override;
};

} // namespace qt
