/*
 * Keeps a body's settings and motion in the component and mirrors them into its Bullet body while
 * the slot holds a record. Setters store first and then push to the world, so values set outside a
 * world are kept. Velocities are read back from Bullet while registered, whereas forces and
 * torques act on the Bullet body alone. Enabling and disabling add the body to the world and take
 * it out.
 */
#include "platform/physics/rigid_body.h"

#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/inspector.h"
#include "platform/physics/bullet/convert.h"
#include "platform/physics/bullet/physics_world.h"
#include "platform/physics/physics_system.h"

namespace qt {
namespace {
// Goes through the component's own engine, not the current one, so a body stays with the world of
// the engine that holds it.
PhysicsWorld* worldOf(const Component& c) {
    PhysicsSystem* system = c.object().engine().system<PhysicsSystem>();
    return system ? &system->world() : nullptr;
}
} // namespace

void RigidBody::settingsChanged() {
    if (!slot_.get()) return;
    if (PhysicsWorld* world = worldOf(*this)) world->configure(*this);
}

void RigidBody::setMass(float kilograms) {
    mass_ = kilograms;
    settingsChanged();
}
void RigidBody::setDrag(float perSecond) {
    drag_ = perSecond;
} // read each step
void RigidBody::setAngularDrag(float perSecond) {
    angularDrag_ = perSecond;
}
void RigidBody::setUseGravity(bool on) {
    useGravity_ = on;
    settingsChanged();
}
void RigidBody::setKinematic(bool on) {
    isKinematic_ = on;
    settingsChanged();
}
void RigidBody::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    settingsChanged();
}
void RigidBody::setDetectCollisions(bool on) {
    detectCollisions_ = on;
    settingsChanged();
}

Vec3 RigidBody::velocity() const {
    return slot_.get() ? toVec3(slot_.get()->body->getLinearVelocity()) : velocity_;
}

void RigidBody::setVelocity(const Vec3& metresPerSecond) {
    velocity_ = metresPerSecond;
    if (BodyRecord* record = slot_.get()) {
        record->body->setLinearVelocity(toBt(metresPerSecond));
        // Bullet does not integrate a sleeping body, so it is woken or the new velocity would have
        // no effect.
        record->body->activate(true);
    }
}

Vec3 RigidBody::angularVelocity() const {
    // Bullet works in radians per second and this class in degrees: a stored 180 is about 3.14 in
    // Bullet, and reads back as 180.
    return slot_.get() ? toVec3(slot_.get()->body->getAngularVelocity()) * kRad2Deg : angularVelocity_;
}

void RigidBody::setAngularVelocity(const Vec3& degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (BodyRecord* record = slot_.get()) {
        record->body->setAngularVelocity(toBt(degreesPerSecond * kDeg2Rad));
        record->body->activate(true);
    }
}

void RigidBody::addForce(const Vec3& force, ForceMode mode) {
    BodyRecord* record = slot_.get();
    // Outside a world the force is dropped, not queued, unlike a velocity, which is remembered.
    if (!record || isKinematic_) return;
    btRigidBody& body = *record->body;
    const btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force:
        body.applyCentralForce(f);
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        body.setLinearVelocity(body.getLinearVelocity() + f);
        break;
    case ForceMode::Acceleration:
        // Dividing by the inverse mass multiplies by the mass, which Bullet divides out again: at
        // 2 kg the inverse is 0.5, so 3 m/s² becomes 6 N and still accelerates the body by 3.
        body.applyCentralForce(f / body.getInvMass());
        break;
    }
    body.activate(true);
}

void RigidBody::addTorque(const Vec3& torque, ForceMode mode) {
    BodyRecord* record = slot_.get();
    if (!record || isKinematic_) return;
    btRigidBody& body = *record->body;
    const btVector3 t = toBt(torque);
    switch (mode) {
    case ForceMode::Force:
        body.applyTorque(t);
        break;
    case ForceMode::Impulse:
        body.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        // The torque is added in Bullet's radians per second, without the degree conversion of
        // setAngularVelocity. The angular factor scales each axis, so an axis with factor 0 gains
        // no spin.
        body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
        break;
    case ForceMode::Acceleration:
        // The change for one fixed step is added at once: 10 rad/s² at a step of 0.02 s adds 0.2
        // rad/s.
        body.setAngularVelocity(body.getAngularVelocity() +
                                t * body.getAngularFactor() * object().engine().time.fixedDeltaTime());
        break;
    }
    body.activate(true);
}

void RigidBody::onEnable() {
    if (PhysicsWorld* world = worldOf(*this)) world->add(*this);
}

void RigidBody::onDisable() {
    if (PhysicsWorld* world = worldOf(*this)) world->remove(*this);
}

void RigidBody::onDestroy() {
    onDisable();
}

void RigidBody::inspect(Inspector& in) {
    float mass = mass_;
    bool gravity = useGravity_, kinematic = isKinematic_;
    Vec3 v = velocity();
    in.field("mass", mass);
    in.field("drag", drag_);
    in.field("angularDrag", angularDrag_);
    in.field("useGravity", gravity);
    in.field("isKinematic", kinematic);
    in.field("velocity", v);
    // The fields above edited local copies, so changes go through the setters and reach the Bullet
    // body. Comparing first matters for velocity, since setVelocity would otherwise wake the body
    // at every inspection. The drags are edited in place because their setters do nothing but
    // store.
    if (mass != mass_) setMass(mass);
    if (gravity != useGravity_) setUseGravity(gravity);
    if (kinematic != isKinematic_) setKinematic(kinematic);
    if (v != velocity()) setVelocity(v);
}

} // namespace qt
