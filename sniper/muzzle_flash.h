#pragma once
// The light of a muzzle flash, fading out in game time.

#include "platform/core/behaviour.h"

namespace qt {

// Dims a flash's light by `Speed` per game second until it is out.
class MuzzleFlash : public Behaviour {
    QT_COMPONENT(MuzzleFlash)
    float Speed = 1;

    void update() override;
    void inspect(Inspector& in) override;
};

} // namespace qt
