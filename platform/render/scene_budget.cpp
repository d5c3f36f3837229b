#include "platform/render/scene_budget.h"

namespace qt {
namespace {

// Some 2.5 MB of bins with the mesh program's three interpolated values.
constexpr std::int64_t kSoftwareSceneTriangles = 10000;
// Long enough for any scene; a driver that never answers costs memory, not a hang.
constexpr GLuint64 kWaitNanoseconds = 1'000'000'000;

} // namespace

std::int64_t SceneBudget::trianglesFor(std::string_view renderer) {
    return renderer.find("llvmpipe") != std::string_view::npos ? kSoftwareSceneTriangles : 0;
}

SceneBudget::~SceneBudget() {
    if (queued_) glDeleteSync(queued_);
}

void SceneBudget::drew(std::int64_t triangles) {
    if (limit_ <= 0) return;
    sinceFlush_ += triangles;
    if (sinceFlush_ < limit_) return;
    sinceFlush_ = 0;
    // This scene goes to the rasteriser first, so that it never waits while the one before ends.
    const GLsync flushed = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    if (queued_) {
        glClientWaitSync(queued_, 0, kWaitNanoseconds);
        glDeleteSync(queued_);
    }
    queued_ = flushed;
}

} // namespace qt
