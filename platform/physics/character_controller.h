#pragma once
// An upright capsule moved only by `move`: it slides along what it touches, climbs slopes up to
// its slope limit and steps up to its step offset, and knows whether it stands on ground.
// Other ray casts see it like any collider.

#include "platform/physics/collider.h"

#include <cstdint>

namespace qt {

enum CollisionFlags : std::uint8_t {
    kCollidedNone = 0,
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4,
};

class CharacterController : public Collider {
    QT_COMPONENT(CharacterController)
  public:
    Kind kind() const override { return Kind::Character; }

    float slopeLimit = 45.0f; // degrees: steeper ground is a wall
    float stepOffset = 0.3f;  // metres it steps up without climbing
    float skinWidth = 0.02f;  // metres kept between the capsule and what it touches

    float radius() const { return radius_; } // metres
    float height() const { return height_; } // end to end, caps included
    Vec3 center() const { return center_; }  // the capsule's centre from the object's origin
    void setRadius(float radius);
    void setHeight(float height);
    void setCenter(const Vec3& center);

    // Moves by `displacement` (metres, world) as far as the geometry allows; returns what it touched.
    std::uint8_t move(const Vec3& displacement);
    bool isGrounded() const { return grounded_; }
    // The movement the last move made, per second of frame time.
    Vec3 velocity() const { return velocity_; }

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Vec3 center_{0, 1, 0}; // feet at the object's origin
    bool grounded_ = false;
    Vec3 velocity_{0, 0, 0};
};

} // namespace qt
