/*
 * Swaps the shared geometry of mesh and terrain colliders, storing it before the reshape is
 * requested.
 */
#include "platform/physics/mesh_colliders.h"

namespace qt {

void MeshCollider::setMesh(std::shared_ptr<const MeshData> mesh) {
    mesh_ = std::move(mesh);
    shapeChanged();
}

void TerrainCollider::setField(std::shared_ptr<const HeightField> field) {
    field_ = std::move(field);
    shapeChanged();
}

} // namespace qt
