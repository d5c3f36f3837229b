/*
 * Draws a frame in two calls, render() and then present(). The first gathers the UI, draws the
 * shadow map and the cameras, presents the scene target and paints the UI over it in window
 * pixels. The second plays back the GUI's textures with the cameras queued by renderCameraInGui()
 * among them, swaps and updates the figures. Both share the counters, cleared in render() and read
 * in finishFrame(), and the scene collected in render(), which queued cameras draw again.
 * stats_.frames is the current frame's number, from 0, until finishFrame() raises it.
 */
#include "platform/render/renderer.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/gui.h"
#include "platform/core/memory_use.h"
#include "platform/core/output_settings.h"
#include "platform/core/process_clock.h"
#include "platform/render/font.h"
#include "platform/render/frame_counters.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/scene_target.h"
#include "platform/render/sprite_batch.h"
#include "platform/render/texture_cache.h"
#include "platform/render/ui_painter.h"
#include "platform/render/window.h"

#include <algorithm>
#include <cstdio>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <malloc.h>

namespace qt {
namespace {

using Clock = std::chrono::steady_clock;
// The sweep falls on the last frame of each period, 599, 1199 and so on, and the trim after it on
// the next one, whose remainder is 0.
constexpr std::int64_t kCacheSweepFrames = 600;
constexpr std::int64_t kTrimAfterFrames = 3;
constexpr std::int64_t kMarkedFrames = 2; // the steps of the first frames, where the peak was

// A memory mark within one of the first frames.
void markFrame(std::int64_t frame, const char* step) {
    if (frame < kMarkedFrames) markMemory("frame " + std::to_string(frame) + ", " + step);
}

double millisecondsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

} // namespace

std::string RenderStats::summary() const {
    char line[256];
    std::snprintf(
        line, sizeof(line),
        "stats: frames %lld, draw calls %d, triangles %lld, cpu frame time %.2f ms (worst %.2f ms), "
        "frame time %.2f ms, first frame %.3f s",
        static_cast<long long>(frames), drawCalls, static_cast<long long>(triangles), cpuFrameMs,
        worstCpuFrameMs, frameMs, firstFrameSeconds);
    return line;
}

// Members are destroyed from the last to the first, so the textures outlive the font uploaded into
// them. The scene renderer deletes GL objects when destroyed, so the context must still be current
// then.
struct Renderer::Parts {
    TextureCache textures;
    SpriteBatch sprites;
    SceneRenderer scene;
    SceneTarget target;
    Font font;
    UiPainter ui;
    FrameCounters counters;
};

Renderer* Renderer::active_ = nullptr;

// A failed sprite or scene program ends in nullptr, and `parts` frees whatever was made.
std::unique_ptr<Renderer> Renderer::create(Engine& engine, Window& window) {
    auto parts = std::make_unique<Parts>();
    if (!parts->sprites.init(engine.log) || !parts->scene.init(engine.log)) return nullptr;
    if (parts->font.load(Font::kAtlasAsset, engine.log)) // without it texts are skipped, the rest draws
        parts->font.upload(parts->textures);
    return std::unique_ptr<Renderer>(new Renderer(engine, window, std::move(parts)));
}

// The newest renderer becomes the one renderCameraInGui() reaches. Both frame clocks start here,
// so frame 0 is timed from construction; finishFrame() keeps it out of the means.
Renderer::Renderer(Engine& engine, Window& window, std::unique_ptr<Parts> parts)
    : engine_(engine), window_(window), parts_(std::move(parts)), frameStart_(Clock::now()),
      frameCpuStartMs_(threadCpuMilliseconds()) {
    active_ = this;
}

Renderer::~Renderer() {
    if (active_ == this) active_ = nullptr;
}

void Renderer::render() {
    drawCpuStartMs_ = threadCpuMilliseconds();
    parts_->counters = {};
    guiCameras_.clear();
    // Done before drawCameras() collects the scene, since the collected items point into the mesh
    // cache.
    if (stats_.frames % kCacheSweepFrames == kCacheSweepFrames - 1) {
        parts_->textures.dropUnused();
        parts_->scene.dropUnused();
    }
    // The driver compiles its pipelines in the first frames of a scene and frees what the compiler
    // used: hand that back once they are drawn, and after every sweep.
    if (stats_.frames == kTrimAfterFrames || stats_.frames % kCacheSweepFrames == 0) malloc_trim(0);
    parts_->ui.collect(engine_);
    drawCameras();

    // The UI over every camera, in screen pixels.
    beginScreenSprites();
    parts_->ui.paint(parts_->sprites, parts_->textures, parts_->font);
    parts_->sprites.end();
    drawCpuThisFrameMs_ = threadCpuMilliseconds() - drawCpuStartMs_;
}

// Blended 2D drawing over the whole window, in pixels from the bottom left.
void Renderer::beginScreenSprites() {
    const int w = window_.width(), h = window_.height();
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that the target keeps its coverage: 0.5 over an opaque 1
    // gives 0.5 + 1 * 0.5 = 1, where source alpha as the factor would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    parts_->sprites.begin(glm::ortho(0.0f, float(w), 0.0f, float(h)), parts_->counters);
}

// One collected scene and one shadow map serve every camera; the map is fitted to the first camera
// in depth order.
void Renderer::drawCameras() {
    // Lower depth first; equal depths in creation order.
    cameras_.clear();
    for (Camera* c : engine_.live<Camera>())
        if (c->isActiveAndEnabled()) cameras_.push_back(c);
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    const int w = window_.width(), h = window_.height();
    SceneRenderer& scene = parts_->scene;
    scene.collect(engine_);
    if (!cameras_.empty()) scene.renderShadows(*cameras_.front(), parts_->counters);
    markFrame(stats_.frames, "shadow map drawn");
    int sceneW = w, sceneH = h;
    // Bound after the shadow pass, which ends on framebuffer 0.
    parts_->target.bind(w, h, engine_.output.renderScale, engine_.log, sceneW, sceneH);
    // Whatever no camera clears would show the last frame.
    const bool firstClears = !cameras_.empty() && (cameras_.front()->clearFlags == Camera::Clear::Skybox ||
                                                   cameras_.front()->clearFlags == Camera::Clear::SolidColor);
    // Also taken when there is no camera at all. The depth mask must be on, or glClear would leave
    // the old depths.
    if (!firstClears) {
        glViewport(0, 0, sceneW, sceneH);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* c : cameras_) {
        scene.renderCamera(*c, sceneW, sceneH, parts_->sprites, parts_->textures, parts_->counters);
        // Right after its own camera, while the depth buffer still holds what that camera drew.
        drawWorldUi(*c, sceneW, sceneH);
    }
    parts_->target.present(w, h);
    markFrame(stats_.frames, "cameras drawn");
}

// World-space canvases in the camera's view: depth-tested against the scene, writing no depth.
void Renderer::drawWorldUi(const Camera& camera, int w, int h) {
    if (!parts_->ui.hasWorldCanvases()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    parts_->sprites.begin(camera.projection(float(w) / float(std::max(h, 1))) * camera.view(),
                          parts_->counters);
    parts_->ui.paintWorld(camera, parts_->sprites, parts_->textures, parts_->font);
    parts_->sprites.end();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::renderCameraInGui(Camera& camera) {
    // With 3 textures drawn so far the camera is queued at 3 and comes before draws[3]. The handle
    // is resolved only in drawGui(), which skips it if it yields no camera.
    if (active_)
        active_->guiCameras_.emplace_back(active_->engine_.gui.draws().size(), Handle<Camera>(&camera));
}

// The GUI's textures in the order drawn (pixels, origin top left), with the cameras asked for
// during the pass in their places among them.
void Renderer::drawGui() {
    const auto& draws = engine_.gui.draws();
    const int w = window_.width(), h = window_.height();
    bool open = false;
    auto openBatch = [&] {
        if (open) return;
        open = true;
        beginScreenSprites();
    };
    auto closeBatch = [&] {
        if (open) parts_->sprites.end();
        open = false;
    };
    std::size_t nextCamera = 0;
    // One step past the last draw, so that cameras queued after the last texture are reached: 2
    // draws give k = 0, 1 and 2.
    for (std::size_t k = 0; k <= draws.size(); ++k) {
        for (; nextCamera < guiCameras_.size() && guiCameras_[nextCamera].first == k; ++nextCamera) {
            // renderCamera() changes the viewport, depth, blending and program, so the open batch
            // ends first; the next texture opens one that sets its state again.
            closeBatch();
            if (Camera* c = guiCameras_[nextCamera].second.get())
                parts_->scene.renderCamera(*c, w, h, parts_->sprites, parts_->textures, parts_->counters);
        }
        if (k == draws.size()) break;
        openBatch();
        const Gui::Draw& d = draws[k];
        parts_->sprites.setTexture(parts_->textures.get(d.texture));
        // GUI rectangles count down from the top: in a window 600 high, y 10 and height 50 give a
        // bottom edge at 540.
        parts_->sprites.rect(d.rect.x, float(h) - d.rect.y - d.rect.height, d.rect.width, d.rect.height,
                             {0, 0}, {1, 1}, d.tint);
    }
    closeBatch();
}

void Renderer::present() {
    drawCpuStartMs_ = threadCpuMilliseconds();
    drawGui();
    finishFrame();
}

void Renderer::finishFrame() {
    // Taken before the swap, whereas the drawing time below takes the swap in.
    const double cpuMs = threadCpuMilliseconds() - frameCpuStartMs_;
    window_.swap();
    markFrame(stats_.frames, "swapped");
    drawCpuThisFrameMs_ += threadCpuMilliseconds() - drawCpuStartMs_;
    const double frameMs = millisecondsSince(frameStart_);
    frameStart_ = Clock::now();
    frameCpuStartMs_ = threadCpuMilliseconds();
    stats_.drawCalls = parts_->counters.drawCalls;
    stats_.triangles = parts_->counters.triangles;
    // Frame 0 sets only its own figures and the base for the process's CPU time. Frame n then
    // divides by n, the number of frames totalled since: at frame 4 these are 1 to 4.
    if (stats_.frames == 0) {
        stats_.firstFrameSeconds = millisecondsSinceProcessStart() / 1e3;
        processCpuAfterFirstMs_ = processCpuMilliseconds();
    } else {
        stats_.processCpuFrameMs =
            (processCpuMilliseconds() - processCpuAfterFirstMs_) / double(stats_.frames);
        cpuTotalMs_ += cpuMs;
        frameTotalMs_ += frameMs;
        drawCpuTotalMs_ += drawCpuThisFrameMs_;
        stats_.drawCpuMs = drawCpuTotalMs_ / double(stats_.frames);
        stats_.worstCpuFrameMs = std::max(stats_.worstCpuFrameMs, cpuMs);
        stats_.cpuFrameMs = cpuTotalMs_ / double(stats_.frames);
        stats_.frameMs = frameTotalMs_ / double(stats_.frames);
    }
    ++stats_.frames;
}

} // namespace qt
