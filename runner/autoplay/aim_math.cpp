/*
 * Stateless aiming math: solveShot turns a moving target into a point to aim at, and the angle
 * helpers measure in degrees how far a view direction is from another.
 */
#include "runner/autoplay/aim_math.h"

#include <algorithm>
#include <cmath>

namespace qt::runner::autoplay {

namespace {

float headingOf(const Vec3& v) {
    return std::atan2(v.x, v.z) * kRad2Deg;
}

float elevationOf(const Vec3& v) {
    const float length = glm::length(v);
    return length > 0 ? std::asin(std::clamp(v.y / length, -1.0f, 1.0f)) * kRad2Deg : 0.0f;
}

float signedDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    // fmod keeps the sign of its input: -190 gives -10 here, becomes 350 and returns as 170.
    if (degrees < 0) degrees += 360;
    return degrees - 180.0f;
}

} // namespace

FiringSolution solveShot(const Vec3& muzzle, const Vec3& target, const Vec3& velocity, float speed,
                         const Vec3& gravity) {
    FiringSolution s;
    if (speed <= 0) {
        s.aimPoint = s.meetPoint = target;
        return s;
    }
    float t = glm::length(target - muzzle) / speed;
    // Each round scales the remaining error by at most target speed over bullet speed, so a faster
    // bullet makes it shrink.
    for (int round = 0; round < 4; ++round)
        t = glm::length(target + velocity * t - muzzle) / speed;
    s.flightTime = t;
    s.meetPoint = target + velocity * t;
    const Vec3 fall = 0.5f * gravity * t * t;
    s.drop = glm::length(fall);
    s.aimPoint = s.meetPoint - fall;
    return s;
}

Turn turnBetween(const Vec3& seen, const Vec3& wanted) {
    return {signedDegrees(headingOf(wanted) - headingOf(seen)), elevationOf(wanted) - elevationOf(seen)};
}

float degreesBetween(const Vec3& a, const Vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la <= 0 || lb <= 0) return 0;
    // Rounding can push the cosine of near-parallel vectors just past 1, where acos gives NaN.
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * kRad2Deg;
}

} // namespace qt::runner::autoplay
