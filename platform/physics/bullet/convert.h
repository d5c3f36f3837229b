/*
 * Copies vectors and quaternions component by component between the engine and Bullet, without
 * changing units or axes.
 */
#pragma once
// Between our GLM types and Bullet's.

#include "platform/core/math.h"

#include <LinearMath/btTransform.h>

namespace qt {

inline btVector3 toBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion toBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Vec3 toVec3(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline Quat toQuat(const btQuaternion& q) {
    // Quat takes w first, btQuaternion last.
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform toBt(const Vec3& position, const Quat& rotation) {
    return btTransform(toBt(rotation), toBt(position));
}

} // namespace qt
