#pragma once
// A bullet's predicted flight, stepped as the trajectory prediction steps it: from p with
// velocity v, each step of dt seconds adds v dt + g dt^2 / 2 to the position and (g + wind) dt to
// the velocity. Fills `points` with the start and every step's end (steps + 1 points).

#include "platform/core/math.h"

#include <vector>

namespace qt {

inline void predictFlight(Vec3 p, Vec3 v, const Vec3& gravity, const Vec3& wind, float dt, int steps,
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

} // namespace qt
