#include "runner/systems.h"

#include "platform/android/activity.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/engine_system.h"
#include "platform/effects/particle_system.h"
#include "platform/navigation/navigation_system.h"
#include "platform/net/web_client.h"
#include "platform/physics/physics_system.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/video/video_system.h"
#include "scenes/sample_scene.h"

#include <cstdio>

namespace qt::runner {

// Created in the order the frame steps them; members go in reverse.
struct Systems::Parts {
    Engine& engine;
    PhysicsSystem physics; // adds itself: fixed steps
    AnimationSystem animation;
    std::unique_ptr<NavigationSystem> navigation; // adds itself, after animation: agents use its root motion
    ParticleSystem particles;
    AudioSystem audio;
    std::unique_ptr<net::WebClient> web; // adds itself: transfers advance once a frame
    std::unique_ptr<VideoSystem> video;  // adds itself, after the web client: fetched videos open at once
    std::unique_ptr<android::Activity> activity; // adds itself: puts the UI thread's toasts on screen
    std::unique_ptr<Renderer> renderer;          // windowed runs only; last, so its present() swaps the frame
    bool stats = false;

    Parts(Engine& e, Window* window)
        : engine(e), physics(e), animation(e), particles(e),
          audio(e, window ? AudioSystem::Output::Device : AudioSystem::Output::Silent),
          renderer(window ? Renderer::create(e, *window) : nullptr) {
        engine.addSystem(&animation);
        navigation = std::make_unique<NavigationSystem>(e);
        engine.addSystem(&particles);
        engine.addSystem(&audio);
        web = std::make_unique<net::WebClient>(e);
        video = std::make_unique<VideoSystem>(e);
        activity = std::make_unique<android::Activity>(e);
        if (renderer) engine.addSystem(renderer.get());
    }
    // Objects go first: their components unregister from systems that still exist.
    ~Parts() {
        engine.shutdown();
        if (renderer) engine.removeSystem(renderer.get());
        engine.removeSystem(&audio);
        engine.removeSystem(&particles);
        engine.removeSystem(&animation);
    }
};

Systems::Systems(Engine& engine, Window* window, bool stats)
    : parts_(std::make_unique<Parts>(engine, window)) {
    parts_->stats = stats;
}

Systems::~Systems() = default;

void Systems::printStats() const {
    if (!parts_->stats) return;
    if (parts_->renderer)
        std::printf("%s\n", parts_->renderer->stats().summary().c_str());
    else
        std::printf("stats: headless run, nothing drawn (draw calls 0, triangles 0)\n");
}

void registerExtraScenes(SceneRegistry& scenes) {
    registerSampleScene(scenes);
}

} // namespace qt::runner
