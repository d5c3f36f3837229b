/*
 * Moves the capsule through the physics world, or freely when it has none, and works out its
 * velocity from the result. The setters store their value before announcing the new shape.
 */
#include "platform/physics/character_controller.h"

#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/physics/bullet/physics_world.h"
#include "platform/physics/physics_system.h"

namespace qt {

void CharacterController::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}
void CharacterController::setHeight(float height) {
    height_ = height;
    shapeChanged();
}
void CharacterController::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

std::uint8_t CharacterController::move(const Vec3& displacement) {
    if (!isActiveAndEnabled()) return kCollidedNone;
    Object& o = object();
    const Vec3 before = o.position();
    std::uint8_t flags = kCollidedNone;
    PhysicsSystem* physics = o.engine().system<PhysicsSystem>();
    if (physics && registered()) {
        flags = physics->world().moveCharacter(*this, displacement, grounded_);
    } else {
        o.translate(displacement); // no world to collide with
        grounded_ = false;
    }
    const float dt = o.engine().time.deltaTime();
    // Velocity comes from the distance covered, not the one asked for: 0.2 m requested but 0.1 m
    // travelled in 0.02 s gives 5 m/s. A zero-length frame gives zero instead of dividing by zero.
    velocity_ = dt > 0 ? (o.position() - before) / dt : Vec3(0);
    return flags;
}

} // namespace qt
