/*
 * Owns one engine's physics world, fills it with the bodies and colliders already in play, and
 * passes the engine's step and collision calls on to it. Pointer presses become camera rays cast
 * into the same world. Free functions reach that world through currentPhysicsWorld, whose pointer
 * is borrowed and valid only while the system lives.
 */
#include "platform/physics/physics_system.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/physics/bullet/physics_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

namespace qt {

PhysicsSystem::PhysicsSystem(Engine& engine)
    : engine_(engine), world_(std::make_unique<PhysicsWorld>(engine)) {
    assert(!engine.system<PhysicsSystem>() && "one physics system per engine");
    // Objects already in play join the new world: bodies first, so their colliders go straight in.
    for (RigidBody* body : engine.findAll<RigidBody>())
        if (body->awoken() && body->isActiveAndEnabled()) world_->add(*body);
    for (Collider* collider : engine.findAll<Collider>())
        if (collider->awoken() && collider->isActiveAndEnabled()) world_->add(*collider);
}

PhysicsSystem::~PhysicsSystem() {
    // This runs in the destructor body because members are destroyed after it, so the world is
    // still whole here.
    world_->releaseAll();
}

void PhysicsSystem::fixedStep(float stepSeconds) {
    world_->step(stepSeconds);
}

void PhysicsSystem::deliverCollisions() {
    world_->deliverCollisions();
}

Object* PhysicsSystem::pointerTarget(Vec2 screenPoint) {
    cameras_.clear();
    for (Camera* c : engine_.live<Camera>())
        if (c->isActiveAndEnabled()) cameras_.push_back(c);
    // The camera drawn last is on top.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
    const int w = engine_.input.screenWidth(), h = engine_.input.screenHeight();
    for (const Camera* c : cameras_) {
        const Ray ray = c->screenPointToRay(screenPoint, w, h);
        physics::RaycastHit hit;
        // A hit returns before the clear flags are read, so a camera that clears the screen still
        // gets its own test. With cameras at depths 1 and 0, a miss at depth 1 goes on to depth 0
        // unless the upper one clears to sky or colour.
        if (world_->raycast(ray.origin, ray.direction, c->farClip, hit, c->cullingMask)) return hit.transform;
        if (c->clearFlags == Camera::Clear::Skybox || c->clearFlags == Camera::Clear::SolidColor) break;
    }
    return nullptr;
}

PhysicsWorld* currentPhysicsWorld() {
    if (!Engine::exists()) return nullptr;
    PhysicsSystem* system = Engine::current().system<PhysicsSystem>();
    return system ? &system->world() : nullptr;
}

} // namespace qt
