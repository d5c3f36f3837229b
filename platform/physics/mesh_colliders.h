#pragma once
// Colliders made of triangles: any mesh, and the terrain's height field. Both are static shapes:
// they follow their object's transform but never join a rigid body's dynamics.

#include "platform/core/mesh_data.h"
#include "platform/physics/collider.h"

#include <memory>

namespace qt {

// The mesh's vertices are in the object's local space. Copies of the object share the mesh.
class MeshCollider : public Collider {
    QT_COMPONENT(MeshCollider)
  public:
    explicit MeshCollider(std::shared_ptr<const MeshData> mesh = nullptr) : mesh_(std::move(mesh)) {}
    Kind kind() const override { return Kind::Mesh; }

    const std::shared_ptr<const MeshData>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const MeshData> mesh);

  private:
    std::shared_ptr<const MeshData> mesh_;
};

// The field's origin, cell size and heights are in the object's local space (the world when the
// terrain object sits at the origin): sample (x, z) lies at origin + (x * cellSize, height, z * cellSize).
class TerrainCollider : public Collider {
    QT_COMPONENT(TerrainCollider)
  public:
    explicit TerrainCollider(std::shared_ptr<const HeightField> field = nullptr) : field_(std::move(field)) {}
    Kind kind() const override { return Kind::Terrain; }

    const std::shared_ptr<const HeightField>& field() const { return field_; }
    void setField(std::shared_ptr<const HeightField> field);

  private:
    std::shared_ptr<const HeightField> field_;
};

} // namespace qt
