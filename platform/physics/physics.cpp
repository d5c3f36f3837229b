/*
 * Forwards ray casts and the pair count to the current engine's world, which is looked up anew on
 * each call so that no pointer to it is kept here.
 */
#include "platform/physics/physics.h"

#include "platform/physics/bullet/physics_world.h"
#include "platform/physics/physics_system.h"

namespace qt::physics {

Vec3 gravity() {
    return Vec3(0, -9.81f, 0);
}

int broadPhasePairs() {
    const PhysicsWorld* world = currentPhysicsWorld();
    return world ? world->broadPhasePairs() : 0;
}

bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
             std::uint32_t layerMask) {
    PhysicsWorld* world = currentPhysicsWorld();
    // Without a world the && stops before the cast, so `hit` keeps whatever the caller had in it.
    return world && world->raycast(origin, direction, maxDistance, hit, layerMask);
}

int raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::span<RaycastHit> hits,
               std::uint32_t layerMask) {
    PhysicsWorld* world = currentPhysicsWorld();
    return world ? world->raycastAll(origin, direction, maxDistance, hits, layerMask) : 0;
}

TrailHit raycastTrail(std::span<const Vec3> points, float rayLength, ColliderFilter accept,
                      std::span<RaycastHit> hits, std::uint32_t layerMask) {
    PhysicsWorld* world = currentPhysicsWorld();
    // The default TrailHit carries ray -1, because 0 would name the first ray.
    return world ? world->raycastTrail(points, rayLength, accept, hits, layerMask) : TrailHit{};
}

} // namespace qt::physics
