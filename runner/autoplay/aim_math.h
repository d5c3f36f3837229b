#pragma once
// The bot's firing solution: where to point so a bullet meets a moving dinosaur, and how far the
// view has to turn to point there.

#include "platform/core/math.h"

namespace qt::runner::autoplay {

struct FiringSolution {
    Vec3 aimPoint{0, 0, 0};  // where the view must point: the meeting point raised by the drop
    Vec3 meetPoint{0, 0, 0}; // where the target will be when the bullet arrives
    float flightTime = 0;    // seconds of game time
    float drop = 0;          // metres the bullet falls on its way
};

// A bullet leaving `muzzle` at `speed` (m/s) under `gravity`, at a target now at `target` moving
// at `velocity`: the lead is the target's velocity times the flight time, the drop half of
// gravity times its square. A few fixed-point rounds settle the flight time.
FiringSolution solveShot(const Vec3& muzzle, const Vec3& target, const Vec3& velocity, float speed,
                         const Vec3& gravity);

// How far the view turns from `seen` to `wanted` (directions): heading to the right and elevation
// upward, degrees, the heading in -180..180.
struct Turn {
    float yaw = 0;
    float pitch = 0;
};
Turn turnBetween(const Vec3& seen, const Vec3& wanted);

// The angle between two directions, degrees.
float degreesBetween(const Vec3& a, const Vec3& b);

} // namespace qt::runner::autoplay
