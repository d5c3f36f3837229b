#include "runner/systems.h"

#include "platform/android/activity.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/memory_use.h"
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

// The one list of a run's systems, in frame order.
Systems::Systems(Engine& engine, Window* window, bool stats) : engine_(engine), stats_(stats) {
    engine.addSystem<PhysicsSystem>(); // fixed steps
    engine.addSystem<AnimationSystem>();
    engine.addSystem<NavigationSystem>(); // after animation: agents take this frame's root motion
    engine.addSystem<ParticleSystem>();
    engine.addSystem<AudioSystem>(window ? AudioSystem::Output::Device : AudioSystem::Output::Silent);
    engine.addSystem<net::WebClient>();    // transfers advance once a frame
    engine.addSystem<VideoSystem>();       // after the web client: fetched videos open at once
    engine.addSystem<android::Activity>(); // puts the UI thread's toasts on screen
    if (window)
        if (std::unique_ptr<Renderer> renderer = Renderer::create(engine, *window))
            renderer_ = &engine.adoptSystem(std::move(renderer)); // last, so its present() swaps the frame
}

Systems::~Systems() {
    engine_.shutdown();
}

void Systems::printStats(const FrameTimes& frames) const {
    if (!stats_) return;
    double drawCpuMs = 0;
    if (renderer_) {
        const RenderStats& s = renderer_->stats();
        std::printf("%s\n", s.summary().c_str());
        std::printf("first frame after %.0f ms\n", s.firstFrameSeconds * 1e3);
        std::printf("process cpu per frame %.3f ms (all threads, frames after the first)\n",
                    s.processCpuFrameMs);
        drawCpuMs = s.drawCpuMs;
    } else {
        std::printf("stats: headless run, nothing drawn (draw calls 0, triangles 0)\n");
    }
    std::printf("%s", memoryMarksReport().c_str());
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
