#pragma once
// Mesa's software renderer (llvmpipe) bins every triangle of a scene, with its edges and the
// slopes of each value it interpolates, before it rasterises any of them, and keeps a finished
// scene's bins until it reuses that scene: a whole colour pass held some 24 MB at once, and
// handing it scenes without waiting made it keep more scenes. Flushing a scene every few
// thousand triangles, with one at most queued behind it, holds about two scenes' bins while
// binning and rasterising still overlap. A phone's GPU bins its own way and pays for every
// extra flush, so there the budget is off.

#include <cstdint>
#include <epoxy/gl.h>
#include <string_view>

namespace qt {

class SceneBudget {
  public:
    // Triangles a scene may hold on the GL renderer so named; 0: no limit.
    static std::int64_t trianglesFor(std::string_view renderer);

    SceneBudget() = default;
    ~SceneBudget();
    SceneBudget(const SceneBudget&) = delete;
    SceneBudget& operator=(const SceneBudget&) = delete;

    void setLimit(std::int64_t trianglesPerScene) { limit_ = trianglesPerScene; }
    // After each draw, the triangles it sent: flushes the scene once it holds the limit.
    void drew(std::int64_t triangles);

  private:
    std::int64_t limit_ = 0, sinceFlush_ = 0;
    GLsync queued_ = nullptr; // the scene flushed before the last one
};

} // namespace qt
