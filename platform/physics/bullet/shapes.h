#pragma once
// Bullet shapes made from our colliders, with the data they point into.

#include "platform/core/mesh_data.h"

#include <btBulletCollisionCommon.h>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qt {

class Collider;

// One mesh's triangles and bounding-volume tree, unscaled, shared by every collider of that mesh:
// a forest of one tree mesh holds one tree, each collider only a scaled view of it.
struct MeshShape {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
};

class MeshShapeCache {
  public:
    // The shared shape of `mesh`, built on first use; nullptr for a mesh without triangles.
    std::shared_ptr<MeshShape> get(const std::shared_ptr<const MeshData>& mesh);

  private:
    struct Entry {
        std::weak_ptr<const MeshData> mesh; // tells a freed mesh from a new one at its address
        std::weak_ptr<MeshShape> shape;
    };
    std::unordered_map<const MeshData*, Entry> entries_;
};

struct ColliderShape {
    // What the shape reads from; declared first so that it outlives the shape.
    std::shared_ptr<MeshShape> mesh;
    std::shared_ptr<const HeightField> field;

    std::unique_ptr<btCollisionShape> shape;
    btTransform offset = btTransform::getIdentity(); // from the object's pose to the shape, scale applied
    bool upright = false; // keeps a world-vertical axis whatever the object's rotation
};

// `scale` is the object's lossy scale; shapes take its absolute value. Mesh colliders take their
// triangles from `meshes`.
ColliderShape makeShape(const Collider& collider, const Vec3& scale, MeshShapeCache& meshes);

} // namespace qt
