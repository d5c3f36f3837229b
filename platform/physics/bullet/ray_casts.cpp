#include "platform/core/object.h"
#include "platform/physics/bullet/convert.h"
#include "platform/physics/bullet/physics_world.h"
#include "platform/physics/collider.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qt {
namespace {

using physics::RaycastHit;

constexpr float kMaxRayLength = 1e5f; // metres; longer rays lose float precision for nothing
constexpr int kStretchRays = 64;      // trail rays tested against one broad-phase box
constexpr int kMaxCandidates = 32;    // objects in one stretch before it falls back to plain casts

struct Ray {
    btVector3 from, to;
    float length = 0;
};

bool makeRay(const Vec3& origin, const Vec3& direction, float maxDistance, Ray& ray) {
    const float norm = glm::length(direction);
    // An endless ray (infinite maxDistance) is cut to the longest one; NaN anywhere casts nothing.
    if (!(norm > 1e-8f) || !(maxDistance > 0) || !std::isfinite(norm) ||
        !std::isfinite(origin.x + origin.y + origin.z))
        return false;
    ray.length = std::min(maxDistance, kMaxRayLength);
    ray.from = toBt(origin);
    ray.to = toBt(origin + direction * (ray.length / norm));
    return true;
}

bool layerPasses(const btCollisionObject* object, std::uint32_t mask) {
    const int layer = PhysicsWorld::layerOf(object);
    return layer != physics::kIgnoreRaycastLayer && (mask >> (unsigned(layer) & 31u) & 1u);
}

// Keeps, per collider, the nearest point the ray meets: all of them, or only the nearest collider.
class HitCollector : public btCollisionWorld::RayResultCallback {
  public:
    HitCollector(std::span<RaycastHit> hits, std::uint32_t mask, bool nearestOnly,
                 const physics::ColliderFilter* accept = nullptr)
        : hits_(hits), mask_(mask), nearestOnly_(nearestOnly), accept_(accept) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return layerPasses(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound (a body's colliders) Bullet reports the child index as the triangle index.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderRecord* record = PhysicsWorld::colliderOf(result.m_collisionObject, child);
        if (!record || (accept_ && !(*accept_)(*record->collider))) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        keep(record->collider, result.m_hitFraction, normal);
        m_collisionObject = result.m_collisionObject;
        if (nearestOnly_) m_closestHitFraction = result.m_hitFraction;
        return m_closestHitFraction;
    }

    int count() const { return count_; }

    // Fractions become distances and points; nearest first.
    void finish(const Ray& ray) {
        for (int i = 0; i < count_; ++i) {
            RaycastHit& h = hits_[size_t(i)];
            const float fraction = h.distance;
            h.point = toVec3(ray.from.lerp(ray.to, fraction));
            h.distance = fraction * ray.length;
            h.transform = &h.collider->object();
            h.body = h.collider->attachedRigidBody();
        }
        std::sort(hits_.begin(), hits_.begin() + count_,
                  [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    }

  private:
    void keep(Collider* collider, float fraction, const btVector3& normal) {
        RaycastHit* slot = nullptr;
        if (nearestOnly_) {
            if (count_ == 1 && hits_[0].distance <= fraction) return;
            slot = &hits_[0];
            count_ = 1;
        } else {
            for (int i = 0; i < count_ && !slot; ++i)
                if (hits_[size_t(i)].collider == collider) {
                    if (hits_[size_t(i)].distance <= fraction) return;
                    slot = &hits_[size_t(i)];
                }
            if (!slot && count_ < int(hits_.size())) slot = &hits_[size_t(count_++)];
            if (!slot) { // full: the farthest gives way to a nearer one
                slot = &*std::max_element(hits_.begin(), hits_.end(),
                                          [](auto& a, auto& b) { return a.distance < b.distance; });
                if (slot->distance <= fraction) return;
            }
        }
        *slot = RaycastHit{};
        slot->collider = collider;
        slot->distance = fraction; // a fraction until finish()
        slot->normal = toVec3(normal.normalized());
    }

    std::span<RaycastHit> hits_;
    std::uint32_t mask_;
    bool nearestOnly_;
    const physics::ColliderFilter* accept_;
    int count_ = 0;
};

// Broad phase: objects whose box touches a stretch of the trail and that hold an accepted collider.
class CandidateGatherer : public btBroadphaseAabbCallback {
  public:
    struct Candidate {
        btCollisionObject* object;
        btVector3 low, high;
    };

    CandidateGatherer(std::uint32_t mask, const physics::ColliderFilter& accept)
        : mask_(mask), accept_(accept) {}

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!layerPasses(object, mask_) || !holdsAccepted(object)) return true;
        if (count_ == kMaxCandidates) {
            overflow_ = true;
            return false;
        }
        candidates_[size_t(count_++)] = Candidate{object, proxy->m_aabbMin, proxy->m_aabbMax};
        return true;
    }

    void reset() { count_ = 0, overflow_ = false; }
    int count() const { return count_; }
    bool overflow() const { return overflow_; }
    const Candidate& operator[](int i) const { return candidates_[size_t(i)]; }

  private:
    bool holdsAccepted(const btCollisionObject* object) const {
        for (int child = 0; child < PhysicsWorld::colliderCount(object); ++child)
            if (accept_(*PhysicsWorld::colliderOf(object, child)->collider)) return true;
        return false;
    }

    std::uint32_t mask_;
    const physics::ColliderFilter& accept_;
    std::array<Candidate, kMaxCandidates> candidates_{};
    int count_ = 0;
    bool overflow_ = false;
};

// A box holding rays first..end - 1 of a trail, false when none of them can be cast. The starts
// grown by the ray length hold every ray; only a trail with a broken point needs each ray made.
bool stretchBox(std::span<const Vec3> points, int first, int end, float rayLength, btVector3& low,
                btVector3& high) {
    Vec3 lo = points[size_t(first)], hi = lo;
    for (int i = first + 1; i < end; ++i) {
        lo = glm::min(lo, points[size_t(i)]);
        hi = glm::max(hi, points[size_t(i)]);
    }
    if (std::isfinite(lo.x + lo.y + lo.z + hi.x + hi.y + hi.z)) {
        const Vec3 reach(std::min(rayLength, kMaxRayLength));
        low = toBt(lo - reach), high = toBt(hi + reach);
        return true;
    }
    low = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
    for (int i = first; i < end; ++i) {
        Ray ray;
        if (!makeRay(points[size_t(i)], points[size_t(i) + 1] - points[size_t(i)], rayLength, ray)) continue;
        low.setMin(ray.from), low.setMin(ray.to), high.setMax(ray.from), high.setMax(ray.to);
    }
    return low.x() <= high.x();
}

bool boxesTouch(const btVector3& lowA, const btVector3& highA, const btVector3& lowB,
                const btVector3& highB) {
    return lowA.x() <= highB.x() && lowB.x() <= highA.x() && lowA.y() <= highB.y() && lowB.y() <= highA.y() &&
           lowA.z() <= highB.z() && lowB.z() <= highA.z();
}

} // namespace

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           std::uint32_t layerMask) {
    Ray ray;
    if (!makeRay(origin, direction, maxDistance, ray)) return false;
    syncTransforms();
    HitCollector collector(std::span<RaycastHit>(&hit, 1), layerMask, true);
    world_.rayTest(ray.from, ray.to, collector);
    if (collector.count() == 0) return false;
    collector.finish(ray);
    return true;
}

int PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                             std::span<RaycastHit> hits, std::uint32_t layerMask) {
    Ray ray;
    if (hits.empty() || !makeRay(origin, direction, maxDistance, ray)) return 0;
    syncTransforms();
    HitCollector collector(hits, layerMask, false);
    world_.rayTest(ray.from, ray.to, collector);
    collector.finish(ray);
    return collector.count();
}

// 1. one broad-phase box per stretch of rays; a stretch without accepted colliders is skipped;
// 2. each ray of a stretch is cast only at the candidates its own box touches, through the same
//    Bullet test the world's ray cast uses, so the hits are the same as a plain cast's.
physics::TrailHit PhysicsWorld::raycastTrail(std::span<const Vec3> points, float rayLength,
                                             physics::ColliderFilter accept, std::span<RaycastHit> hits,
                                             std::uint32_t layerMask) {
    physics::TrailHit result;
    if (points.size() < 2 || hits.empty() || !(rayLength > 0)) return result;
    syncTransforms();
    const int rays = int(points.size()) - 1;
    CandidateGatherer candidates(layerMask, accept);
    for (int first = 0; first < rays; first += kStretchRays) {
        const int end = std::min(rays, first + kStretchRays);
        btVector3 low, high;
        if (!stretchBox(points, first, end, rayLength, low, high)) continue; // no castable ray
        candidates.reset();
        broadphase_.aabbTest(low, high, candidates);
        if (candidates.count() == 0 && !candidates.overflow()) continue;
        for (int i = first; i < end; ++i) {
            Ray ray;
            if (!makeRay(points[size_t(i)], points[size_t(i) + 1] - points[size_t(i)], rayLength, ray))
                continue;
            HitCollector collector(hits, layerMask, false, &accept);
            if (candidates.overflow()) {
                world_.rayTest(ray.from, ray.to, collector);
            } else {
                btVector3 rayLow = ray.from, rayHigh = ray.from;
                rayLow.setMin(ray.to), rayHigh.setMax(ray.to);
                const btTransform from(btQuaternion::getIdentity(), ray.from),
                    to(btQuaternion::getIdentity(), ray.to);
                for (int c = 0; c < candidates.count(); ++c) {
                    const auto& candidate = candidates[c];
                    if (!boxesTouch(rayLow, rayHigh, candidate.low, candidate.high)) continue;
                    btCollisionWorld::rayTestSingle(from, to, candidate.object,
                                                    candidate.object->getCollisionShape(),
                                                    candidate.object->getWorldTransform(), collector);
                }
            }
            if (collector.count() == 0) continue;
            collector.finish(ray);
            return physics::TrailHit{i, collector.count()};
        }
    }
    return result;
}

} // namespace qt
