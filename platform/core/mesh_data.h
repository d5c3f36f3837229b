#pragma once
// Geometry as the game's code builds it (procedural art) and the renderer, physics and
// navigation consume it. Flat shading: each triangle's vertices carry its own normal (the
// renderer shades a face with its first corner's normal and colour).

#include "platform/core/math.h"

#include <cstdint>
#include <functional>
#include <memory>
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
    // Geometry only drawn (no collider, navigation or query reads it): the renderer lets both
    // arrays go once it holds its own copy. A software renderer keeps that copy in host memory,
    // so the process would otherwise hold the mesh twice. Set only through renderOnlyMesh().
    bool renderOnly = false;
    // Makes the same geometry again (render-only meshes): the renderer then lets the arrays go as
    // soon as it has the mesh's bounds and makes its copy only when a camera first draws it.
    std::function<MeshData()> remake;
};

// `mesh` as render-only geometry, its arrays trimmed to their size; `remake`, if given, makes it
// again. Made as a mutable object, which is what lets the renderer free its arrays through the
// shared const pointer.
std::shared_ptr<const MeshData> renderOnlyMesh(MeshData mesh, std::function<MeshData()> remake = {});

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
