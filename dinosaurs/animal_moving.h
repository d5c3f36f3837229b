#pragma once
// A wandering animal that walks a loop of waypoints while `scare` is set, at its agent's own
// speed.

#include "platform/core/behaviour.h"
#include "platform/core/singletons.h"

#include <vector>

namespace qt {

class NavMeshAgent;

class AnimalMoving : public Behaviour {
    QT_COMPONENT(AnimalMoving)
    std::vector<Handle<Object>> targets; // the loop
    Handle<NavMeshAgent> agent;
    static inline Instance<AnimalMoving> instance;
    bool scare = false;     // it walks only while this is set
    int i = 0;              // next waypoint
    int animationState = 0; // given to "State" before the first frame
    bool attack = false;    // sets the animator's "Attack" before the first frame
    float health = 100;

    void start() override;
    void update() override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    // Subtracts `hl`; at 0 or below the animal is gone.
    void loseHelth(int hl);
};

} // namespace qt
