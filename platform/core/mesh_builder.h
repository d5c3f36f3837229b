#pragma once
// Appends flat-shaded primitives to a MeshData. Every triangle gets its own three vertices
// carrying the face normal, which is what gives the low-poly look.
//
// Winding: seen from outside a face runs clockwise (left-handed world), so the outward normal
// is normalize(cross(b - a, c - a)).

#include "platform/core/mesh_data.h"

namespace qt {

class MeshBuilder {
  public:
    explicit MeshBuilder(MeshData& out) : out_(out) {}

    // Applied to every primitive appended after it (default identity).
    void setTransform(const Mat4& m) { transform_ = m; }
    const Mat4& transform() const { return transform_; }

    void triangle(Vec3 a, Vec3 b, Vec3 c, Vec4 color);
    // Wound so that its face normal points along `outward` (fans and grids state it more easily).
    void triangleFacing(Vec3 a, Vec3 b, Vec3 c, Vec4 color, Vec3 outward);
    // a b c d around the face, clockwise seen from outside.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 color);
    void box(Vec3 center, Vec3 halfExtents, Vec4 color);
    // Along +y from `base`, `sides` facets, capped at both ends (a zero radius makes a point).
    void frustum(Vec3 base, float radiusBottom, float radiusTop, float height, int sides, Vec4 color);
    // Along an arbitrary segment from `a` to `b`, elliptical section (rx, ry) around it.
    void tube(Vec3 a, Vec3 b, Vec2 radiusA, Vec2 radiusB, int sides, Vec4 color);
    // A low-poly ellipsoid: `rings` latitude bands and `sides` longitude facets.
    void ellipsoid(Vec3 center, Vec3 radii, int rings, int sides, Vec4 color);
    // Appends another mesh through the current transform.
    void append(const MeshData& mesh);

  private:
    Vec3 point(Vec3 p) const;
    MeshData& out_;
    Mat4 transform_{1.0f};
};

// Triangle count of a mesh.
inline int triangleCount(const MeshData& m) {
    return int(m.indices.size() / 3);
}

// Translation * rotation (Euler degrees, as fromEuler) * scale.
Mat4 composeTransform(Vec3 position, Vec3 eulerDegrees = Vec3(0), Vec3 scale = Vec3(1));

// Multiplies a colour's rgb by `factor`, keeping alpha.
Vec4 shade(Vec4 color, float factor);

} // namespace qt
