#pragma once
// A mesh as the GPU gets it: flat-shaded faces whose corners share vertices. The mesh program
// takes a face's lighting from its last corner (GLES's provoking vertex, read through `flat`
// outputs), so a corner only needs a vertex of its own where it is some face's last one; every
// other corner reuses any vertex at the same point. A software renderer keeps each buffer in host
// memory and shades every vertex it is given: a third of the vertices is a third of both.

#include "platform/core/math.h"
#include "platform/core/mesh_data.h"

#include <cstdint>
#include <vector>

namespace qt {

struct PackedVertex {
    Vec3 position;
    std::uint32_t normal; // signed normalised 10:10:10 (and 2 unused)
    glm::u16vec4 color;   // half floats: over-bright shades stay
};

struct PackedMesh {
    std::vector<PackedVertex> vertices;
    std::vector<std::uint32_t> indices; // each triangle's last corner carries its face
};

// Packs `mesh` into `out` (its storage reused). A face is shaded with its first corner's normal
// and colour, as the builder gives all three; its corners keep their points and winding order.
void packMesh(const MeshData& mesh, PackedMesh& out);

} // namespace qt
