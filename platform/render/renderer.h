#pragma once
// Draws the engine's scene into the window each frame: in step 8 the cameras by depth (each
// with its own field of view, clear mode and enable state; a later camera draws over an
// earlier one), then the UI canvases; after the GUI passes the immediate-mode GUI textures,
// then the frame is swapped. OpenGL ES 3.0 only, so phones and Mesa's software renderer run it.
//
//   auto renderer = Renderer::create(engine, *window);  // nullptr and a log line on failure
//   Renderer& added = engine.adoptSystem(std::move(renderer));
//   ... std::printf("%s\n", renderer->stats().summary().c_str());

#include "platform/core/engine_system.h"
#include "platform/core/handle.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qt {

class Camera;
class Engine;
class Window;

// The --stats figures.
struct RenderStats {
    int drawCalls = 0;          // last frame
    std::int64_t triangles = 0; // last frame
    // Mean CPU time of the frame loop's thread (frames after the first), swap and GPU waits excluded.
    double cpuFrameMs = 0;
    double worstCpuFrameMs = 0;
    double frameMs = 0;           // mean wall time of a frame, swap included
    double drawCpuMs = 0;         // mean CPU time in render() and present(), swap included
    double processCpuFrameMs = 0; // mean CPU time of all the process's threads a frame (after the first)
    double firstFrameSeconds = 0; // from the start of the process to the first frame on screen
    std::int64_t frames = 0;
    std::string summary() const;
};

class Renderer : public EngineSystem {
  public:
    static std::unique_ptr<Renderer> create(Engine& engine, Window& window);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void render() override;  // cameras, UI
    void present() override; // GUI textures, swap
    const RenderStats& stats() const { return stats_; }

    // A camera drawn during the GUI repaint pass, over the GUI drawn so far in it (the touch
    // controls' foreground camera). Without a renderer (headless) nothing happens.
    static void renderCameraInGui(Camera& camera);

  private:
    struct Parts;
    Renderer(Engine& engine, Window& window, std::unique_ptr<Parts> parts);
    void drawCameras();
    void drawWorldUi(const Camera& camera, int width, int height);
    void beginScreenSprites();
    void drawGui();
    void finishFrame();

    Engine& engine_;
    Window& window_;
    std::unique_ptr<Parts> parts_;
    std::vector<Camera*> cameras_;
    std::vector<std::pair<std::size_t, Handle<Camera>>> guiCameras_; // (GUI draws before it, camera)
    RenderStats stats_;
    std::chrono::steady_clock::time_point frameStart_;
    double frameCpuStartMs_ = 0;
    double drawCpuStartMs_ = 0, drawCpuThisFrameMs_ = 0;
    double cpuTotalMs_ = 0, frameTotalMs_ = 0, drawCpuTotalMs_ = 0;
    double processCpuAfterFirstMs_ = 0;
    static Renderer* active_;
};

} // namespace qt
