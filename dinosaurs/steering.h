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

// Turns `self` toward `to` by the fraction 3 x `seconds` of the way, pitching toward it too;
// with no time passing it does not turn.
void turnToward(Object& self, const Vec3& to, float seconds);

} // namespace qt
