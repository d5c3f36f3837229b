#pragma once
// Effects made of small pieces: each child of the effect's object is thrown out in a cone around
// the object's forward axis, slowed by drag, pulled down by gravity and shrunk away. Runs on game
// time, so bullet time slows the dust and blood with everything else.

#include "platform/core/behaviour.h"

#include <vector>

namespace qt::world {

class BurstEffect : public Behaviour {
    QT_COMPONENT(BurstEffect)
    float speed = 4;          // metres per second at the start
    float spreadDegrees = 40; // half-angle of the cone
    float gravity = 9.81f;
    float drag = 2;    // per second
    float life = 0.8f; // seconds until every piece is gone
    float startScale = 1, endScale = 0;

    void start() override;
    void update() override;
    void inspect(Inspector& in) override;

  private:
    std::vector<Vec3> velocities_;
    float age_ = 0;
};

// A flash that shrinks to nothing in `duration` seconds, turned to a random roll so no two look alike.
class FlashFade : public Behaviour {
    QT_COMPONENT(FlashFade)
    float duration = 0.06f;

    void start() override;
    void update() override;

  private:
    float age_ = 0;
    Vec3 fullScale_{1};
};

} // namespace qt::world
