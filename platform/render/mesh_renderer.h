#pragma once
// Draws a mesh at its object's pose. Renderers sharing one mesh are drawn
// together in one instanced draw call, so a forest of one tree mesh costs one
// call.
//
//   auto* r = tree->add<MeshRenderer>();
//   r->mesh = treeMesh;               // shared; treat it as immutable once
//   drawn r->material.color = {0.9f, 1, 0.9f, 1};

#include "platform/core/component.h"
#include "platform/core/live_list.h"
#include "platform/core/math.h"
#include "platform/core/mesh_data.h"

#include <memory>
#include <vector>

namespace qt {

struct Material {
    Vec4 color{1, 1, 1, 1}; // multiplies the vertex colours; alpha below 1 blends
    bool lit = true;        // false: full colour, no sun or shadow (glowing things, effects)
    // Bends in the wind (vegetation): sideways give in metres per metre of height above the
    // object's origin, squared, at full gust. Drawn in the same call as still copies.
    float sway = 0;
};

// A form of a mesh with less detail, and the most it strays from the full one (metres).
struct DetailLevel {
    std::shared_ptr<const MeshData> mesh;
    float error = 0;
};

class MeshRenderer : public Component, public LiveList<MeshRenderer> {
    QT_COMPONENT(MeshRenderer)
    std::shared_ptr<const MeshData> mesh;
    // Less detailed forms of `mesh`, each coarser than the one before. Each camera draws the
    // coarsest whose error spans at most the output's terrainErrorPixels on its screen.
    std::vector<DetailLevel> coarser;
    Material material;
    bool castShadows = true;
};

} // namespace qt
