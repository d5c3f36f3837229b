#pragma once
// The survive spawner of a Survive scene. So far what the game flow needs of it: the survival
// timer that is Survive mode's score, the attack flags, and the revive that clears the field.

#include "platform/core/behaviour.h"

#include <vector>

namespace qt {

class RunningDinosaurs : public Behaviour {
    QT_COMPONENT(RunningDinosaurs)
    std::vector<Handle<Object>> activeDinosaurs; // live runners
    static inline Handle<RunningDinosaurs> instance;
    bool stopSpawning = false; // a runner attacked
    Handle<Object> timer;      // shows the survival time
    float tm = 0;              // survival time, scaled seconds
    bool playerDead = false;   // a runner attacked: the timer holds

    void awake() override;
    void update() override;
    void inspect(Inspector& in) override;

    // Revive: removes every runner and lets spawning start over.
    void startSurviveAttck();
    void destroySurviveDinosaurs();
};

} // namespace qt
