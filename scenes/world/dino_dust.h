#pragma once
// Dust under a dinosaur: a puff where each foot comes down, the bigger the faster the animal
// goes, and a cloud where its body hits the ground in a fall. It reads only the pose and the
// animator, so it follows whatever walks, runs or fells the animal.

#include "platform/core/behaviour.h"
#include "platform/effects/particle_emitter.h"

#include <vector>

namespace qt::world {

class DinoDust : public Behaviour {
    QT_COMPONENT(DinoDust)
    std::vector<Handle<ParticleEmitter>> feet; // one at each sole, under its leg segment
    Handle<ParticleEmitter> fall;              // on the ground under the body
    float stepDrop = 0.05f;                    // metres a sole comes down from its lift in a step
    float puffPerSpeed = 1.2f;                 // particles of a footfall per metre per second
    float fallFraction = 0.7f;                 // of the fall clip, when the body lands

    void start() override;
    void update() override;

  private:
    void footfalls(float speed);
    void landing();

    // Per sole, in the root's space: its height last frame, the highest since it last came down,
    // and whether it was coming down.
    struct Sole {
        float height = 0, lift = 0;
        bool falling = false;
    };
    std::vector<Sole> soles_;
    Vec3 lastPosition_{0};
    bool landed_ = false;
};

} // namespace qt::world
