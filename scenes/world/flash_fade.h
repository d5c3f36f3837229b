#pragma once
// A muzzle flash lives a few hundredths of a second: it shrinks to nothing, turned to a random
// roll so no two in a row look alike. Runs on game time, so bullet time stretches it too.

#include "platform/core/behaviour.h"

namespace qt::world {

class FlashFade : public Behaviour {
    QT_COMPONENT(FlashFade)
    float duration = 0.06f; // seconds

    void start() override;
    void update() override;

  private:
    float age_ = 0;
    Vec3 fullScale_{1};
};

} // namespace qt::world
