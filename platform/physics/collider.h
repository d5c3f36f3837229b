#pragma once
// Base of every collision shape on a scene object. The object gives the collider its place,
// tag, layer and root; a rigid body on the same object makes the collider part of that body.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/world_slot.h"

namespace qt {

class RigidBody;
struct ColliderRecord;

// An axis-aligned box in world space.
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0}; // half the size
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
};

class Collider : public Component {
  public:
    enum class Kind { Box, Sphere, Capsule, Mesh, Terrain, Character };
    virtual Kind kind() const = 0;

    // The body on this collider's object, if any.
    RigidBody* attachedRigidBody() const;
    // World bounds of the shape as the physics world holds it; a point at the object when not in a world.
    Bounds bounds() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  protected:
    bool registered() const { return slot_.get() != nullptr; }
    // Setters of shape values call this so that a registered collider takes its new shape.
    void shapeChanged();

  private:
    friend class PhysicsWorld;
    WorldSlot<ColliderRecord> slot_;
};

} // namespace qt
