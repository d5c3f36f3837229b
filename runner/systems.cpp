#include "runner/systems.h"

#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/engine_system.h"
#include "platform/physics/physics_system.h"
#include "platform/render/window.h"

#include <cstdio>

namespace qt::runner {

// Created in the order the frame steps them; members go in reverse.
struct Systems::Parts {
    Engine& engine;
    PhysicsSystem physics; // adds itself: fixed steps
    AnimationSystem animation;
    AudioSystem audio;

    Parts(Engine& e, Window* window)
        : engine(e), physics(e), animation(e),
          audio(e, window ? AudioSystem::Output::Device : AudioSystem::Output::Silent) {
        engine.addSystem(&animation);
        engine.addSystem(&audio);
    }
    // Objects go first: their components unregister from systems that still exist.
    ~Parts() {
        engine.shutdown();
        engine.removeSystem(&audio);
        engine.removeSystem(&animation);
    }
};

Systems::Systems(Engine& engine, Window* window, bool /*stats*/)
    : parts_(std::make_unique<Parts>(engine, window)) {}

Systems::~Systems() = default;

void Systems::printStats() const {}

void registerExtraScenes(SceneRegistry&) {}

} // namespace qt::runner
