/*
 * Ties the pitch of the case's audio source to the time scale, and answers each collision with a
 * random sound and an effect.
 */
#include "sniper/shell_drop.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/inspector.h"
#include "platform/core/random.h"

#include <algorithm>

namespace qt {

void ShellDrop::update() {
    // At a time scale of 0.1 the pitch stays at 0.5.
    if (auto* source = object().get<AudioSource>()) source->pitch = std::max(0.5f, engine().time.timeScale());
}

void ShellDrop::onCollisionEnter(const Collision& /*collision*/) {
    Engine& e = engine();
    if (auto* source = object().get<AudioSource>(); source && !Sounds.empty()) {
        source->setClip(Sounds[size_t(e.random.range(0, int(Sounds.size())))]);
        source->play();
    }
    // Placed at the case's own position, not at the contact point.
    if (Object* fx = Effect.get()) e.destroy(e.instantiate(*fx, object().position(), object().rotation()), 3);
}

void ShellDrop::inspect(Inspector& in) {
    int sounds = int(Sounds.size());
    in.field("Sounds", sounds);
    in.field("Effect", Effect);
}

} // namespace qt
