/*
 * Moves a character's capsule through the Bullet world in stages and writes the result back to its
 * object. A move syncs changed poses, pushes the capsule out of overlaps, then sweeps it up,
 * sideways and down. Recovery and sweeps share one blocking test, so they agree on what an
 * obstacle is. The sweeps advance only a local position; the Bullet object stays where recovery
 * left it until setCharacterPosition places both it and the engine object.
 */
#include "platform/core/object.h"
#include "platform/physics/bullet/convert.h"
#include "platform/physics/bullet/physics_world.h"
#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>

namespace qt {
namespace {

constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;

// What a character's capsule stops at: not itself, not its own object's colliders, nothing without response.
bool blocks(const btCollisionObject* self, const btCollisionObject* other) {
    if (other == self || !other->hasContactResponse()) return false;
    const ColliderRecord* record = PhysicsWorld::colliderOf(other, 0);
    const ColliderRecord* own = PhysicsWorld::colliderOf(self, 0);
    // Child 0 stands for a whole compound body, so its first collider decides; a body without
    // colliders has no record and does not block.
    return record && &record->collider->object() != &own->collider->object();
}

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
  public:
    SweepCallback(const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self_(self), motion_(to - from) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // This override takes the place of Bullet's own group and mask test.
        return blocks(self_, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // The normal points out of the surface met. With a wall normal of (1,0,0), a motion of
        // (1,0,0) gives 1 and is ignored, while (-1,0,0) gives -1 and counts. Without this a
        // capsule touching a wall could not walk away from it. Returning the current fraction
        // leaves the search as it was.
        if (normal.dot(motion_) > 0) return m_closestHitFraction; // moving away from it
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

  private:
    const btCollisionObject* self_;
    btVector3 motion_;
};

class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
  public:
    explicit PenetrationCallback(const btCollisionObject* self) : self_(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(self_, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float distance = point.getDistance();
        // Starting from 0, only real overlaps (negative distances) count, and the deepest wins. At
        // -0.05 with a normal of (0,1,0) and the capsule as first object, push is (0,0.05,0); as
        // second object the normal is reversed and so is the sign, giving the same push.
        if (distance < depth) {
            depth = distance;
            // The normal points from the second object toward the first.
            push = point.m_normalWorldOnB * (a->getCollisionObject() == self_ ? -distance : distance);
        }
        return 0;
    }

    float depth = 0;
    btVector3 push{0, 0, 0};

  private:
    const btCollisionObject* self_;
};

struct Sweep {
    btVector3 end;    // where the capsule stops, the skin kept free
    btVector3 normal; // of what it met
    float travelled;  // metres
    bool hit = false;
};

} // namespace

void PhysicsWorld::setCharacterPosition(ColliderRecord& record, const btVector3& center) {
    record.alone->setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
    // Refreshed at once, so that queries before the next step find the capsule in its new place.
    world_.updateSingleAabb(record.alone.get());
    Object& o = record.collider->object();
    // Inverse of poseOf for an upright shape: with no rotation, an offset of (0,1,0) and a centre
    // of (2,3,0), the object goes to (2,2,0).
    o.setPosition(toVec3(center) - o.rotation() * toVec3(record.shape.offset.getOrigin()));
    // Adopting the new version keeps the next sync from taking this move for one made by the game.
    record.poseVersion = o.poseVersion();
}

// 0. out of anything the capsule starts inside;
// 1. up by the rising part of the move, and by the step offset when walking on ground;
// 2. sideways, sliding along what it meets: up walkable slopes, along walls;
// 3. down by the falling part and the step, following the ground when it stood on ground.
std::uint8_t PhysicsWorld::moveCharacter(CharacterController& controller, const Vec3& displacement,
                                         bool& grounded) {
    ColliderRecord& record = *controller.slot_.get();
    // Must come before self and shape are bound: a changed scale makes syncCollider replace both.
    syncTransforms();
    btCollisionObject& self = *record.alone;
    const auto& shape = static_cast<const btConvexShape&>(*record.shape.shape);
    const float skin = std::max(controller.skinWidth, 0.001f);
    // A limit of 60 degrees gives 0.5, so a 45 degree slope (normal y 0.707) is walkable and a 70
    // degree one (0.342) is not. The clamp at 89 keeps the tangent used in stage 3 finite.
    const float walkable = std::cos(std::clamp(controller.slopeLimit, 0.0f, 89.0f) * kDeg2Rad);

    auto sweep = [&](const btVector3& from, const btVector3& motion) {
        Sweep s{from + motion, btVector3(0, 1, 0), motion.length()};
        if (s.travelled < 1e-6f) return s;
        const btVector3 to = from + motion;
        SweepCallback callback(&self, from, to);
        world_.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), from),
                               btTransform(btQuaternion::getIdentity(), to), callback);
        if (!callback.hasHit()) return s;
        s.hit = true;
        s.normal = callback.m_hitNormalWorld.normalized();
        // Stops one skin short: a 2 m motion hit at fraction 0.5 with a 0.02 skin travels 0.98 m.
        // A hit nearer than the skin gives 0, never a step backwards.
        s.travelled = std::max(0.0f, callback.m_closestHitFraction * s.travelled - skin);
        s.end = from + motion.normalized() * s.travelled;
        return s;
    };

    btVector3 position = self.getWorldTransform().getOrigin();
    for (int i = 0; i < kRecoverIterations; ++i) {
        PenetrationCallback penetration(&self);
        world_.contactTest(&self, penetration);
        // Overlaps shallower than half the skin are tolerated: with a skin of 0.02, -0.005 ends
        // the loop and -0.03 is pushed out.
        if (penetration.depth > -skin * 0.5f) break;
        position += penetration.push;
        // contactTest reads the pose from the object, so each push must be written before the next
        // test.
        self.setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
    }

    std::uint8_t flags = kCollidedNone;
    const btVector3 horizontal(displacement.x, 0, displacement.z);
    const float rise = std::max(displacement.y, 0.0f);
    const float fall = std::max(-displacement.y, 0.0f);
    const bool walking = grounded && horizontal.length2() > 0;

    // 1.
    const Sweep up = sweep(position, btVector3(0, rise + (walking ? controller.stepOffset : 0.0f), 0));
    // Being stopped only within the extra step height is not a bump against a ceiling.
    if (up.hit && up.travelled < rise) flags |= kCollidedAbove;
    position = up.end;
    // The step height really gained, which stage 3 takes back: a rise of 0.2 and 0.5 travelled
    // leave 0.3.
    const float stepped = std::max(0.0f, up.travelled - rise);

    // 2.
    btVector3 remaining = horizontal;
    for (int i = 0; i < kSlideIterations && remaining.length2() > 1e-12f; ++i) {
        const Sweep side = sweep(position, remaining);
        position = side.end;
        if (!side.hit) break;
        remaining *= 1.0f - std::min(1.0f, side.travelled / remaining.length());
        if (side.normal.y() >= walkable) {
            // Removing the part along the normal turns the motion parallel to the slope: (1,0,0)
            // against (-0.6,0.8,0) becomes (0.64,0.48,0).
            remaining -= side.normal * remaining.dot(side.normal); // up (or down) the slope
            continue;
        }
        flags |= side.normal.y() < -walkable ? kCollidedAbove : kCollidedSides;
        // Only the horizontal part of the normal is used, so steep faces deflect the capsule but
        // never lift it. For example (1,0,1) against (-1,0,0) leaves (0,0,1).
        btVector3 across(side.normal.x(), 0, side.normal.z());
        if (across.length2() < 1e-12f) break;
        across.normalize();
        remaining.setY(0);
        remaining -= across * remaining.dot(across);
    }

    // 3. Walking downhill, the ground may fall away by up to the slope limit over the step.
    const float follow = grounded && displacement.y <= 0
                             ? controller.stepOffset + horizontal.length() * std::tan(std::acos(walkable))
                             : 0.0f;
    const float drop = fall + stepped;
    // Probes at least two skins down even when drop is 0, because a resting capsule hovers one
    // skin above its ground and would otherwise miss it.
    const Sweep down = sweep(position, btVector3(0, -(drop + std::max(follow, 2.0f * skin)), 0));
    grounded = down.hit && down.normal.y() >= walkable;
    if (grounded) {
        flags |= kCollidedBelow;
        position = down.end;
    } else if (down.hit && down.travelled <= drop) {
        flags |= kCollidedSides; // on ground too steep to stand on
        position = down.end;
    } else {
        position.setY(position.y() - drop);
    }
    setCharacterPosition(record, position);
    return flags;
}

} // namespace qt
