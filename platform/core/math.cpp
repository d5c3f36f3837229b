/*
 * Rotation and interpolation helpers over glm, taking and returning angles in degrees. Euler
 * rotations apply z first, then x, then y, and toEuler reads the angles back from a matrix in that
 * same order. Interpolation factors are clamped to 0..1, and quaternion blends take the shorter
 * arc.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace qt {

// The axis may have any length except zero, which cannot be normalized.
Quat angleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quat fromEuler(const Vec3& d) {
    const Quat qx = angleAxis(d.x, {1, 0, 0});
    const Quat qy = angleAxis(d.y, {0, 1, 0});
    const Quat qz = angleAxis(d.z, {0, 0, 1});
    return qy * qx * qz;
}

static float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign, so -90 becomes 270.
    if (r < 0) r += 360.0f;
    // A tiny negative such as -1e-9 rounds to exactly 360 after the addition; this turns it into
    // 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 toEuler(const Quat& qIn) {
    // R = Ry * Rx * Rz; element names follow the rotation matrix m[row][col].
    const Quat q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q); // glm is column-major: m[col][row]
    const float r12 = m[2][1];             // row 1, col 2 = -sin(x)
    float x, y, z;
    // Rounding can push the element just past 1, where asin would return NaN.
    const float sx = std::clamp(-r12, -1.0f, 1.0f);
    x = std::asin(sx);
    // The limit is reached at about 89.2 degrees of pitch, where the terms used for y and z come
    // close to zero.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]); // r02 / r22
        z = std::atan2(m[0][1], m[1][1]); // r10 / r11
    } else {
        // Gimbal lock: fold roll into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

Quat fromToRotation(const Vec3& fromIn, const Vec3& toIn) {
    const Vec3 from = glm::normalize(fromIn), to = glm::normalize(toIn);
    const float d = glm::dot(from, to);
    if (d >= 1.0f - 1e-6f) return Quat(1, 0, 0, 0);
    if (d <= -1.0f + 1e-6f) {
        // Opposite vectors have a zero cross product, so any perpendicular axis serves for the
        // half turn. The y axis steps in when `from` lies along x.
        Vec3 axis = glm::cross(Vec3(1, 0, 0), from);
        if (glm::length(axis) < 1e-4f) axis = glm::cross(Vec3(0, 1, 0), from);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const Vec3 c = glm::cross(from, to);
    // Normalizing (1 + d, cross) gives the half-angle form without trigonometry: at 90 degrees, w
    // is 1/sqrt(2) = cos 45.
    return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

Quat lookRotation(const Vec3& f, const Vec3& up) {
    const float len = glm::length(f);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 z = f / len;
    Vec3 x = glm::cross(up, z);
    // When up is parallel to the view direction, or zero, it cannot fix the roll, so the shortest
    // turn from +z is used.
    if (glm::length(x) < 1e-6f) return fromToRotation(Vec3(0, 0, 1), z);
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Quat slerp(const Quat& a, const Quat& bIn, float t) {
    Quat b = bIn;
    // q and -q are the same rotation; flipping one avoids the long way round.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(glm::slerp(a, b, clamp01(t)));
}

Quat nlerp(const Quat& a, const Quat& bIn, float t) {
    Quat b = bIn;
    if (glm::dot(a, b) < 0) b = -b;
    t = clamp01(t);
    return glm::normalize(
        Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
}

Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * clamp01(t);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

float angleBetween(const Quat& a, const Quat& b) {
    // abs treats q and -q as equal, and min keeps rounding from pushing acos out of its domain.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    if (angle < 1e-4f) return to;
    // For rotations 90 degrees apart and a limit of 30, t is 1/3; a limit past the angle lands on
    // `to`.
    return slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vec3 moveTowards(const Vec3& from, const Vec3& to, float maxDistance) {
    const Vec3 d = to - from;
    const float len = glm::length(d);
    // Returning `to` here prevents overshoot and a division by a near-zero length.
    if (len <= maxDistance || len < 1e-9f) return to;
    return from + d / len * maxDistance;
}

float moveTowards(float from, float to, float maxDelta) {
    if (std::abs(to - from) <= maxDelta) return to;
    return from + (to > from ? maxDelta : -maxDelta);
}

} // namespace qt
