/*
 * Ties a collider's life to the physics world: enabling adds it, disabling or destroying removes
 * it, and a changed shape value has it reshaped. The world is looked up through the engine on
 * every call, so without a physics system these calls do nothing.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/physics/bullet/physics_world.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"

namespace qt {
namespace {
PhysicsWorld* worldOf(const Component& c) {
    PhysicsSystem* system = c.object().engine().system<PhysicsSystem>();
    return system ? &system->world() : nullptr;
}
} // namespace

RigidBody* Collider::attachedRigidBody() const {
    return object().get<RigidBody>();
}

Bounds Collider::bounds() const {
    PhysicsWorld* world = worldOf(*this);
    // The fallback box has zero extents.
    return world && registered() ? world->bounds(*this) : Bounds{object().position(), Vec3(0)};
}

void Collider::onEnable() {
    if (PhysicsWorld* world = worldOf(*this)) world->add(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld* world = worldOf(*this)) world->remove(*this);
}

void Collider::onDestroy() {
    onDisable();
}

void Collider::shapeChanged() {
    if (PhysicsWorld* world = worldOf(*this)) world->reshape(*this);
}

} // namespace qt
