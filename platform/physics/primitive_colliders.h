#pragma once
// Box, sphere and capsule colliders. Sizes are in the object's local units (scaled with it);
// `center` is the shape's offset from the object's origin.

#include "platform/physics/collider.h"

namespace qt {

class BoxCollider : public Collider {
    QT_COMPONENT(BoxCollider)
  public:
    explicit BoxCollider(const Vec3& size = Vec3(1), const Vec3& center = Vec3(0))
        : size_(size), center_(center) {}
    Kind kind() const override { return Kind::Box; }

    Vec3 size() const { return size_; }
    Vec3 center() const { return center_; }
    void setSize(const Vec3& size);
    void setCenter(const Vec3& center);

  private:
    Vec3 size_;
    Vec3 center_;
};

class SphereCollider : public Collider {
    QT_COMPONENT(SphereCollider)
  public:
    explicit SphereCollider(float radius = 0.5f, const Vec3& center = Vec3(0))
        : radius_(radius), center_(center) {}
    Kind kind() const override { return Kind::Sphere; }

    float radius() const { return radius_; }
    Vec3 center() const { return center_; }
    void setRadius(float radius);
    void setCenter(const Vec3& center);

  private:
    float radius_;
    Vec3 center_;
};

// Upright along the object's y axis; `height` is end to end, caps included.
class CapsuleCollider : public Collider {
    QT_COMPONENT(CapsuleCollider)
  public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, const Vec3& center = Vec3(0))
        : radius_(radius), height_(height), center_(center) {}
    Kind kind() const override { return Kind::Capsule; }

    float radius() const { return radius_; }
    float height() const { return height_; }
    Vec3 center() const { return center_; }
    void setRadius(float radius);
    void setHeight(float height);
    void setCenter(const Vec3& center);

  private:
    float radius_;
    float height_;
    Vec3 center_;
};

} // namespace qt
