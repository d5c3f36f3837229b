#include "dinosaurs/steering.h"

#include "platform/core/object.h"
#include "platform/navigation/nav_mesh_agent.h"

#include <algorithm>

namespace qt {

bool withinStoppingDistance(const NavMeshAgent& agent) {
    return agent.remainingDistance() <= agent.stoppingDistance;
}

bool standsOrHasNoPath(const NavMeshAgent& agent) {
    const Vec3 v = agent.velocity();
    return !agent.hasPath() || glm::dot(v, v) == 0;
}

namespace {

constexpr float kWalking = 0.3f;  // metres per second over the ground: below it, standing
constexpr float kSteepest = 0.7f; // rise over run: no ground it walks is steeper (35 degrees)

// The rotation facing along the level direction `heading` (no vertical part), tilted by `rise`
// metres up per metre along it.
Quat facing(Vec2 heading, float rise) {
    const float length = glm::length(heading);
    if (length <= 0) return Quat(1, 0, 0, 0);
    const Vec2 h = heading / length;
    return lookRotation(glm::normalize(Vec3(h.x, std::clamp(rise, -kSteepest, kSteepest), h.y)));
}

// Rise over run of a direction.
float riseOf(const Vec3& v) {
    const float run = glm::length(Vec2(v.x, v.z));
    return run > 0 ? v.y / run : 0.0f;
}

void turnTo(Object& self, const Quat& wanted, float seconds) {
    if (seconds <= 0) return; // time stands: not even a rounding of the rotation
    self.setRotation(slerp(self.rotation(), wanted, 3 * seconds));
}

} // namespace

void turnToward(Object& self, const Vec3& to, float seconds) {
    // Standing on the target, the wanted rotation is the identity, as a zero look gives.
    const Vec3 way = to - self.position();
    if (glm::length(Vec2(way.x, way.z)) <= 0) return turnTo(self, Quat(1, 0, 0, 0), seconds);
    turnTo(self, facing({way.x, way.z}, riseOf(self.forward())), seconds);
}

void faceWalk(Object& self, const Vec3& velocity, const Vec3& to, float seconds) {
    if (glm::length(Vec2(velocity.x, velocity.z)) < kWalking) return turnToward(self, to, seconds);
    turnTo(self, facing({velocity.x, velocity.z}, riseOf(velocity)), seconds);
}

} // namespace qt
