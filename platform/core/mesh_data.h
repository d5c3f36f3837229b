#pragma once
// Geometry as the game's code builds it (procedural art) and the renderer, physics and
// navigation consume it. Flat shading: each triangle's vertices carry its own normal.

#include "platform/core/math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qt {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec4 color{1, 1, 1, 1};
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t>
        indices; // triangles, counter-clockwise seen from outside (left-handed: clockwise)
};

// A rectangular height field: heights[z * columns + x], cell size in metres, origin at its min corner.
struct HeightField {
    int columns = 0;
    int rows = 0;
    float cellSize = 1.0f;
    Vec3 origin{0, 0, 0};
    std::vector<float> heights;
    float at(int x, int z) const { return heights[static_cast<size_t>(z) * columns + x]; }
    float sample(float worldX, float worldZ) const; // bilinear, clamped at the edges
};

// Mono 16-bit PCM.
struct PcmClip {
    std::string name; // as dumps and logs show it
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
    float length() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
};

} // namespace qt
