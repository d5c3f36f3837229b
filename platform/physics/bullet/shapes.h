#pragma once
// Bullet shapes made from our colliders, with the data they point into.

#include "platform/core/mesh_data.h"

#include <btBulletCollisionCommon.h>
#include <memory>
#include <vector>

namespace qt {

class Collider;

struct ColliderShape {
    // What the shape reads from; declared first so that it outlives the shape.
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::shared_ptr<const HeightField> field;

    std::unique_ptr<btCollisionShape> shape;
    btTransform offset = btTransform::getIdentity(); // from the object's pose to the shape, scale applied
    bool upright = false; // keeps a world-vertical axis whatever the object's rotation
};

// `scale` is the object's lossy scale; shapes take its absolute value.
ColliderShape makeShape(const Collider& collider, const Vec3& scale);

} // namespace qt
