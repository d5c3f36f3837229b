#pragma once
// A spent case: a clink and a puff of dust whenever it strikes something; its pitch follows
// bullet time like the rifle's.

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"

#include <vector>

namespace qt {

class ShellDrop : public Behaviour {
    QT_COMPONENT(ShellDrop)
    std::vector<AudioClip> Sounds; // impact sounds, one chosen per collision
    Handle<Object> Effect;         // impact effect, 3 seconds

    void update() override;
    void onCollisionEnter(const Collision& collision) override;
    void inspect(Inspector& in) override;
};
} // namespace qt
