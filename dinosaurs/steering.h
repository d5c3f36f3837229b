#pragma once
// What every walker here shares: the test that its navigation agent has arrived, and the turn
// toward what it heads for.

#include "platform/core/math.h"

namespace qt {

class NavMeshAgent;
class Object;

// Within the agent's stopping distance of its destination (or without a path at all).
bool withinStoppingDistance(const NavMeshAgent& agent);
// The agent has let go of its path, or stands still on it.
bool standsOrHasNoPath(const NavMeshAgent& agent);
// Both: the walker may choose its next waypoint.
inline bool arrived(const NavMeshAgent& agent) {
    return withinStoppingDistance(agent) && standsOrHasNoPath(agent);
}

// Turns `self` toward `to` by the fraction 3 x `seconds` of the way. Only its heading follows
// `to`: it keeps the tilt it has, which the ground gave it, and does not pitch toward a target
// above or below it. With no time passing it does not turn.
void turnToward(Object& self, const Vec3& to, float seconds);

// Turns `self` the same way to face along `velocity` (metres per second, its walk over the
// ground), tilted by the slope the walk climbs or descends. Below a stroll it turns toward `to`
// instead, so a walker standing still faces what it heads for.
void faceWalk(Object& self, const Vec3& velocity, const Vec3& to, float seconds);

} // namespace qt
