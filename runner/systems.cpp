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
#include "runner/frame_times.h"
#include "scenes/sample_scene.h"

#include <algorithm>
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

void Systems::printStats(const FrameTimes& frames) const {
    if (!parts_->stats) return;
    double drawCpuMs = 0;
    if (parts_->renderer) {
        const RenderStats& s = parts_->renderer->stats();
        std::printf("%s\n", s.summary().c_str());
        std::printf("first frame after %.0f ms\n", s.firstFrameSeconds * 1e3);
        drawCpuMs = s.drawCpuMs;
    } else {
        std::printf("stats: headless run, nothing drawn (draw calls 0, triangles 0)\n");
    }
    // Behaviours and every system but the renderer; the rest of a frame is drawing and the driver.
    const double gameMs = std::max(0.0, frames.meanCpuMs() - drawCpuMs);
    const double frameMs = frames.meanWallMs();
    std::printf("game logic per frame %.3f ms CPU, %.1f %% of a %.2f ms frame (drawing %.2f ms CPU)\n",
                gameMs, frameMs > 0 ? 100.0 * gameMs / frameMs : 0.0, frameMs, drawCpuMs);
}

void registerExtraScenes(SceneRegistry& scenes) {
    registerSampleScene(scenes);
}

} // namespace qt::runner
