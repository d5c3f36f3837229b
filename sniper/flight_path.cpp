#include "sniper/flight_path.h"

#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "sniper/as_bullet_hiter.h"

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

// One trail query: stretches of the flight with no receiver near them cost no ray at all.
physics::TrailHit firstReceiverOnFlight(std::span<const Vec3> points, std::span<physics::RaycastHit> hits) {
    const auto hasReceiver = [](const Collider& c) { return c.object().get<AS_BulletHiter>() != nullptr; };
    return physics::raycastTrail(points, 1, hasReceiver, hits);
}

} // namespace qt
