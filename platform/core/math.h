#pragma once
// World space is left-handed: x right, y up, z forward; metres; degrees at every API.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace qt {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

inline Vec3 forwardOf(const Quat& q) {
    return q * Vec3(0, 0, 1);
}
inline Vec3 rightOf(const Quat& q) {
    return q * Vec3(1, 0, 0);
}
inline Vec3 upOf(const Quat& q) {
    return q * Vec3(0, 1, 0);
}

// Euler (x, y, z) in degrees composes as qY * qX * qZ: roll, then pitch, then yaw.
Quat fromEuler(const Vec3& degrees);
// Each angle in [0, 360).
Vec3 toEuler(const Quat& q);
Quat angleAxis(float degrees, const Vec3& axis);
// z = f, x = up x z, y = z x x; zero f gives identity; f parallel to up, the shortest arc from +z.
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Quat fromToRotation(const Vec3& from, const Vec3& to);
// Interpolations clamp t to [0, 1] and take the shortest path.
Quat slerp(const Quat& a, const Quat& b, float t);
Quat nlerp(const Quat& a, const Quat& b, float t);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
float lerp(float a, float b, float t);
float clamp01(float v);
float angleBetween(const Quat& a, const Quat& b); // degrees
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Vec3 moveTowards(const Vec3& from, const Vec3& to, float maxDistance);
float moveTowards(float from, float to, float maxDelta);

} // namespace qt
