#pragma once
// The behaviour of every shootable dinosaur. So far only what the game flow needs of it:
// the reset that a revive applies to the normal-dinosaur template.

#include "platform/core/behaviour.h"

namespace qt {

class DianosurMoving : public Behaviour {
    QT_COMPONENT(DianosurMoving)
    bool hit = false; // path following is over: fallen, attacked or frozen

    void inspect(Inspector& in) override;

    // Clears the scene's attack flag, so dinosaurs created from now on are not frozen.
    void ResetDino();
    // A bullet-follow hit: subtracts the damage, then the fall or the hit reaction.
    void dinoHitted(int lost);
    // Ends path following and starts the fall.
    void stopDinoMoving();
    // The run-up of an attack dinosaur after a hit; started on the dinosaur's own behaviour.
    Routine dinosurHitted();
};

} // namespace qt
