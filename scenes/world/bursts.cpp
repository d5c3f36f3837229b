/*
 * Sets an emitter to a single non-looping burst, turning the positive gravity into a downward pull
 * and using count as the particle limit too.
 */
#include "scenes/world/bursts.h"

namespace qt::world {

void shapeBurst(ParticleEmitter& p, const Burst& b) {
    p.burst = b.count;
    p.rate = 0;
    p.duration = 0.1f;
    p.loop = false;
    p.lifetime = b.lifetime;
    p.speed = b.speed;
    p.spread = b.spread;
    p.gravity = {0, -b.gravity, 0};
    p.startSize = b.startSize;
    p.endSize = b.endSize;
    p.startColor = b.startColor;
    p.endColor = b.endColor;
    p.maxParticles = b.count;
}

} // namespace qt::world
