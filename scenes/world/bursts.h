#pragma once
// The sprays of the world's effects (dust, blood, grit): what an emitter throws when asked.

#include "platform/effects/particle_emitter.h"

namespace qt::world {

struct Burst {
    int count; // particles a burst throws
    float lifetime, speed, spread, gravity, startSize, endSize;
    Vec4 startColor, endColor;
};

// Shapes `emitter` to throw `burst.count` particles once when it plays, with no steady stream;
// emit() throws more of the same.
void shapeBurst(ParticleEmitter& emitter, const Burst& burst);

} // namespace qt::world
