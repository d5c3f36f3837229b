/*
 * Each setter stores its value first and calls shapeChanged() second, so that code reached from
 * that call already reads the new size, radius, height or centre; the values are stored exactly as
 * given.
 */
#include "platform/physics/primitive_colliders.h"

namespace qt {

void BoxCollider::setSize(const Vec3& size) {
    size_ = size;
    shapeChanged();
}
void BoxCollider::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}
void SphereCollider::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}
void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}
void CapsuleCollider::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

} // namespace qt
