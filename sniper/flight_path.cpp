#include "sniper/flight_path.h"

#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "sniper/as_bullet_hiter.h"

#include <cmath>

namespace qt {

void predictFlight(Vec3 p, Vec3 v, const Vec3& gravity, const Vec3& wind, float dt, int steps,
                   std::vector<Vec3>& points) {
    points.clear();
    points.reserve(size_t(steps) + 1);
    points.push_back(p);
    for (int i = 0; i < steps; ++i) {
        p += v * dt + 0.5f * gravity * dt * dt;
        v += gravity * dt + wind * dt;
        points.push_back(p);
    }
}

float dropAngleAt(float range, float muzzleVelocity, const Vec3& gravity, float dt) {
    if (range <= 0 || muzzleVelocity <= 0 || dt <= 0) return 0;
    Vec3 p{0, 0, 0}, v{0, 0, muzzleVelocity};
    for (int i = 0; i < 100000 && p.z < range; ++i) {
        const Vec3 next = p + v * dt + 0.5f * gravity * dt * dt;
        v += gravity * dt;
        if (next.z >= range) {
            // The point on this step's stretch at the range.
            p = glm::mix(p, next, (range - p.z) / (next.z - p.z));
            break;
        }
        p = next;
    }
    return std::atan2(-p.y, range) * kRad2Deg;
}

// One trail query: stretches of the flight with no receiver near them cost no ray at all.
physics::TrailHit firstReceiverOnFlight(std::span<const Vec3> points, std::span<physics::RaycastHit> hits) {
    const auto hasReceiver = [](const Collider& c) { return c.object().get<AS_BulletHiter>() != nullptr; };
    return physics::raycastTrail(points, 1, hasReceiver, hits);
}

} // namespace qt
