/*
 * Turns Bullet's contacts into collision-enter callbacks. After each step, collectCollisions
 * compares the touching pairs with the sorted list from the step before and queues an event for a
 * pair that is new. Later deliverCollisions reports each queued event to both sides. Events carry
 * handle ids, not pointers, because colliders may be destroyed in between.
 */
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/physics/bullet/convert.h"
#include "platform/physics/bullet/physics_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

#include <algorithm>

namespace qt {
namespace {

// Contact points closer than this count as touching (metres; Bullet keeps points a little apart too).
constexpr float kTouchDistance = 0.01f;

std::uint64_t keyOf(HandleId id) {
    // Index 2 with generation 5 gives 0x0000000200000005, so a reused index with a new generation
    // is a different collider.
    return (std::uint64_t(id.index) << 32) | id.generation;
}

// By the time contacts are collected the solver has already changed the velocities, so the value
// saved by step is used. Anything that is not a rigid body counts as still.
btVector3 velocityBeforeStep(const btCollisionObject* object) {
    if (const auto* body = btRigidBody::upcast(object); body && body->getUserPointer())
        return static_cast<const BodyRecord*>(body->getUserPointer())->velocityBeforeStep;
    return btVector3(0, 0, 0);
}

void send(Collider& self, Collider& other, const Vec3& point, const Vec3& normal,
          const Vec3& relativeVelocity) {
    Collision collision;
    collision.collider = &other;
    collision.body = other.attachedRigidBody();
    collision.point = point;
    collision.normal = normal;
    collision.relativeVelocity = relativeVelocity;
    Object& object = self.object();
    // Index loop: a callback may add components.
    for (size_t i = 0; i < object.components().size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(object.components()[i].get());
        if (behaviour && behaviour->awoken() && behaviour->isActiveAndEnabled())
            behaviour->onCollisionEnter(collision);
    }
}

} // namespace

// Pairs touching after this step that were not touching after the last one become events.
void PhysicsWorld::collectCollisions() {
    touchingNow_.clear();
    const int manifolds = dispatcher_.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *dispatcher_.getManifoldByIndexInternal(m);
        const btCollisionObject* a = manifold.getBody0();
        const btCollisionObject* b = manifold.getBody1();
        if (!a->hasContactResponse() || !b->hasContactResponse()) continue;
        // Of distances 0.02, 0.004 and -0.001 the last is chosen. A manifold can exist with no
        // point near enough, and such a pair is skipped.
        int deepest = -1;
        for (int p = 0; p < manifold.getNumContacts(); ++p)
            if (manifold.getContactPoint(p).getDistance() <= kTouchDistance &&
                (deepest < 0 ||
                 manifold.getContactPoint(p).getDistance() < manifold.getContactPoint(deepest).getDistance()))
                deepest = p;
        if (deepest < 0) continue;
        const btManifoldPoint& point = manifold.getContactPoint(deepest);
        const ColliderRecord* ca = colliderOf(a, point.m_index0);
        const ColliderRecord* cb = colliderOf(b, point.m_index1);
        if (!ca || !cb) continue;
        const HandleId ida = ca->collider->handleId(), idb = cb->collider->handleId();
        PairKey key{keyOf(ida), keyOf(idb)};
        // Ordering the two halves makes (a,b) and (b,a) the same pair, whichever way round Bullet
        // lists them.
        if (key.first > key.second) std::swap(key.first, key.second);
        touchingNow_.push_back(key);
        if (std::binary_search(touching_.begin(), touching_.end(), key)) continue;
        events_.push_back(CollisionEvent{ida, idb, toVec3(point.getPositionWorldOnB()),
                                         toVec3(point.m_normalWorldOnB), toVec3(velocityBeforeStep(a)),
                                         toVec3(velocityBeforeStep(b))});
    }
    // The next step's binary search needs this order, and unique needs equal keys side by side.
    std::sort(touchingNow_.begin(), touchingNow_.end());
    touchingNow_.erase(std::unique(touchingNow_.begin(), touchingNow_.end()), touchingNow_.end());
    touching_.swap(touchingNow_);
}

void PhysicsWorld::deliverCollisions() {
    // Events queued while callbacks run land in events_, not in the list being walked.
    delivering_.swap(events_);
    for (const CollisionEvent& e : delivering_) {
        // Either side may be gone by now (destroyed by an earlier callback).
        Collider* a = Handle<Collider>::fromId(e.a).get();
        Collider* b = Handle<Collider>::fromId(e.b).get();
        if (!a || !b) continue;
        // Each side gets the other's velocity relative to its own and a normal pointing toward
        // itself. If a falls at (0,-5,0) onto a still b, a receives (0,5,0) and b (0,-5,0).
        send(*a, *b, e.point, e.normal, e.velocityB - e.velocityA);
        send(*b, *a, e.point, -e.normal, e.velocityA - e.velocityB);
    }
    delivering_.clear();
}

} // namespace qt
