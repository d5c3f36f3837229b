#include "platform/effects/particle_system.h"

#include "platform/core/engine.h"
#include "platform/effects/particle_emitter.h"

namespace qt {

void ParticleSystem::animate(float frameSeconds) {
    // Index loop: the list must not be walked by iterator while it could change size.
    const std::vector<ParticleEmitter*>& emitters = engine_.live<ParticleEmitter>();
    for (std::size_t i = 0; i < emitters.size(); ++i)
        if (emitters[i]->isActiveAndEnabled()) emitters[i]->step(frameSeconds, random_);
}

} // namespace qt
