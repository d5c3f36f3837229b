#pragma once
// A body the physics world moves. Its shape is the colliders on the same object; without any
// it still moves (and falls) but touches nothing. The centre of mass is the object's origin.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/world_slot.h"

namespace qt {

struct BodyRecord;

enum class ForceMode {
    Force,          // newtons, applied over the next step
    Impulse,        // newton-seconds, at once
    VelocityChange, // metres per second, at once, whatever the mass
    Acceleration,   // metres per second squared over the next step, whatever the mass
};

class RigidBody : public Component {
    QT_COMPONENT(RigidBody)
  public:
    float mass() const { return mass_; } // kilograms
    void setMass(float kilograms);
    float drag() const { return drag_; } // per second: speed shrinks by 1 / (1 + drag * step) each step
    void setDrag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float perSecond);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    // Moved only by its transform; pushes dynamic bodies, is pushed by nothing.
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool on);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);
    // Off: no collision response (passes through everything, still falls and is seen by ray casts).
    bool detectCollisions() const { return detectCollisions_; }
    void setDetectCollisions(bool on);

    Vec3 velocity() const; // metres per second
    void setVelocity(const Vec3& metresPerSecond);
    Vec3 angularVelocity() const; // degrees per second about each world axis
    void setAngularVelocity(const Vec3& degreesPerSecond);
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void inspect(Inspector& in) override;

  private:
    friend class PhysicsWorld;
    void settingsChanged();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    bool detectCollisions_ = true;
    // Motion while not in a world; the world's values while in one.
    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
    WorldSlot<BodyRecord> slot_;
};

} // namespace qt
