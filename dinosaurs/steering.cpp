#include "dinosaurs/steering.h"

#include "platform/core/object.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace qt {

bool withinStoppingDistance(const NavMeshAgent& agent) {
    return agent.remainingDistance() <= agent.stoppingDistance;
}

bool standsOrHasNoPath(const NavMeshAgent& agent) {
    const Vec3 v = agent.velocity();
    return !agent.hasPath() || glm::dot(v, v) == 0;
}

void turnToward(Object& self, const Vec3& to, float seconds) {
    // Standing on the target, the wanted rotation is the identity, as a zero look gives.
    const Vec3 way = to - self.position();
    const float length = glm::length(way);
    const Quat wanted = lookRotation(length > 0 ? way / length : Vec3(0));
    self.setRotation(slerp(self.rotation(), wanted, 3 * seconds));
}

} // namespace qt
