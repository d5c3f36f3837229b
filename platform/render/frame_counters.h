#pragma once
// What one frame cost the GPU side, counted as it is drawn.

#include <cstdint>

namespace qt {

struct FrameCounters {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    void draw(std::int64_t triangleCount) {
        ++drawCalls;
        triangles += triangleCount;
    }
};

} // namespace qt
