#pragma once
// A bullet's predicted flight, stepped as the trajectory prediction steps it: from p with
// velocity v, each step of dt seconds adds v dt + g dt^2 / 2 to the position and (g + wind) dt to
// the velocity. The prediction then asks which step first meets a hit receiver.

#include "platform/core/math.h"
#include "platform/physics/physics.h"

#include <span>
#include <vector>

namespace qt {

// Fills `points` with the start and every step's end (steps + 1 points).
void predictFlight(Vec3 p, Vec3 v, const Vec3& gravity, const Vec3& wind, float dt, int steps,
                   std::vector<Vec3>& points);

// How far below the line it leaves along, seen from the muzzle, a bullet fired level at
// `muzzleVelocity` is when it has come `range` metres, in degrees: the holdover for that range.
// Stepped as the flight itself is, `dt` seconds a step, without wind.
float dropAngleAt(float range, float muzzleVelocity, const Vec3& gravity, float dt);

// The first step whose one-metre ray from points[i] toward points[i + 1] meets a collider with a
// hit receiver, and that ray's receiver hits (nearest first), as if every step were cast in turn.
physics::TrailHit firstReceiverOnFlight(std::span<const Vec3> points, std::span<physics::RaycastHit> hits);

} // namespace qt
