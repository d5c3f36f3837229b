/*
 * Looks up heights between grid points and packs a mesh into its shared render-only form.
 */
#include "platform/core/mesh_data.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qt {

float HeightField::sample(float worldX, float worldZ) const {
    if (columns < 2 || rows < 2) return origin.y;
    // With 5 columns of 2 m from x = 0, worldX 3 gives fx 1.5, hence x0 1 and tx 0.5.
    const float fx = std::clamp((worldX - origin.x) / cellSize, 0.0f, float(columns - 1));
    const float fz = std::clamp((worldZ - origin.z) / cellSize, 0.0f, float(rows - 1));
    // On the far edge fx is columns - 1; stepping back one cell keeps x0 + 1 in range, with tx 1.
    const int x0 = std::min(int(fx), columns - 2), z0 = std::min(int(fz), rows - 2);
    const float tx = fx - float(x0), tz = fz - float(z0);
    const float h00 = at(x0, z0), h10 = at(x0 + 1, z0), h01 = at(x0, z0 + 1), h11 = at(x0 + 1, z0 + 1);
    return origin.y + (h00 * (1 - tx) + h10 * tx) * (1 - tz) + (h01 * (1 - tx) + h11 * tx) * tz;
}

std::shared_ptr<const MeshData> renderOnlyMesh(MeshData mesh, std::function<MeshData()> remake) {
    mesh.vertices.shrink_to_fit();
    mesh.indices.shrink_to_fit();
    mesh.renderOnly = true;
    mesh.remake = std::move(remake);
    return std::make_shared<MeshData>(std::move(mesh));
}

} // namespace qt
