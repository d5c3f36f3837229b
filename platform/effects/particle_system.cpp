#include "platform/effects/particle_system.h"

#include "platform/core/engine.h"
#include "platform/effects/particle_emitter.h"

namespace qt {

void ParticleSystem::animate(float frameSeconds) {
    // Index loop: the list must not be walked by iterator while it could change size.
    for (std::size_t i = 0; i < ParticleEmitter::live().size(); ++i) {
        ParticleEmitter* p = ParticleEmitter::live()[i];
        if (p->object_ && &p->object().engine() == &engine_ && p->isActiveAndEnabled())
            p->step(frameSeconds, random_);
    }
}

} // namespace qt
