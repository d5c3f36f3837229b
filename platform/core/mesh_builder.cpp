/*
 * Breaks boxes, tubes and ellipsoids into triangles and appends them to the caller's mesh. The
 * shape methods work out corners in local space and pass them to quad() or triangle(). triangle()
 * alone applies the current transform, computes the face normal and writes vertices and indices.
 */
#include "platform/core/mesh_builder.h"

#include <cmath>
#include <utility>

namespace qt {

// The rightmost factor acts first: a point is scaled, then rotated, then moved. With scale 2, no
// rotation and position (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
Mat4 composeTransform(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
    Mat4 m = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(fromEuler(eulerDegrees));
    return glm::scale(m, scale);
}

Vec4 shade(Vec4 color, float factor) {
    return {Vec3(color) * factor, color.a};
}

Vec3 MeshBuilder::point(Vec3 p) const {
    return Vec3(transform_ * Vec4(p, 1.0f));
}

void MeshBuilder::triangleFacing(Vec3 a, Vec3 b, Vec3 c, Vec4 color, Vec3 outward) {
    // The test runs before the transform, so `outward` is a local direction.
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, c);
    triangle(a, b, c, color);
}

void MeshBuilder::triangle(Vec3 a, Vec3 b, Vec3 c, Vec4 color) {
    a = point(a);
    b = point(b);
    c = point(c);
    // Taken from the transformed corners, so the normal stays perpendicular to the face under
    // non-uniform scale.
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len < 1e-12f) return; // degenerate: nothing to see, and no normal to give it
    n /= len;
    // Read before the pushes: with 6 vertices already present, the triangle gets indices 6, 7, 8.
    const auto base = std::uint32_t(out_.vertices.size());
    out_.vertices.push_back({a, n, color});
    out_.vertices.push_back({b, n, color});
    out_.vertices.push_back({c, n, color});
    out_.indices.insert(out_.indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 color) {
    triangle(a, b, c, color);
    triangle(a, c, d, color);
}

void MeshBuilder::box(Vec3 c, Vec3 h, Vec4 color) {
    const Vec3 p[8] = {{c.x - h.x, c.y - h.y, c.z - h.z}, {c.x + h.x, c.y - h.y, c.z - h.z},
                       {c.x + h.x, c.y + h.y, c.z - h.z}, {c.x - h.x, c.y + h.y, c.z - h.z},
                       {c.x - h.x, c.y - h.y, c.z + h.z}, {c.x + h.x, c.y - h.y, c.z + h.z},
                       {c.x + h.x, c.y + h.y, c.z + h.z}, {c.x - h.x, c.y + h.y, c.z + h.z}};
    // p[3] - p[0] points along +y and p[2] - p[0] along +x+y; their cross product points along -z,
    // outward.
    quad(p[0], p[3], p[2], p[1], color); // -z
    quad(p[5], p[6], p[7], p[4], color); // +z
    quad(p[4], p[7], p[3], p[0], color); // -x
    quad(p[1], p[2], p[6], p[5], color); // +x
    quad(p[3], p[7], p[6], p[2], color); // +y
    quad(p[4], p[0], p[1], p[5], color); // -y
}

void MeshBuilder::frustum(Vec3 base, float r0, float r1, float height, int sides, Vec4 color) {
    tube(base, base + Vec3(0, height, 0), Vec2(r0), Vec2(r1), sides, color);
}

void MeshBuilder::tube(Vec3 a, Vec3 b, Vec2 ra, Vec2 rb, int sides, Vec4 color) {
    const Vec3 axis = glm::normalize(b - a);
    // A side vector that is never parallel to the axis.
    const Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 u = glm::normalize(glm::cross(helper, axis));
    const Vec3 v = glm::cross(axis, u);
    auto ring = [&](Vec3 center, Vec2 r, int i) {
        const float t = 6.2831853f * float(i) / float(sides);
        return center + u * (std::cos(t) * r.x) + v * (std::sin(t) * r.y);
    };
    for (int i = 0; i < sides; ++i) {
        const Vec3 a0 = ring(a, ra, i), a1 = ring(a, ra, i + 1);
        const Vec3 b0 = ring(b, rb, i), b1 = ring(b, rb, i + 1);
        // u x v = axis, so going a0 -> a1 -> b1 is clockwise seen from outside the side face.
        quad(a0, a1, b1, b0, color);
        // The caps turn opposite ways because their outward normals are -axis and +axis. At radius
        // zero the ring points coincide and triangle() drops the collapsed cap.
        triangle(a, a1, a0, color);
        triangle(b, b0, b1, color);
    }
}

void MeshBuilder::ellipsoid(Vec3 c, Vec3 r, int rings, int sides, Vec4 color) {
    auto at = [&](int ring, int side) {
        const float phi = 3.14159265f * float(ring) / float(rings); // 0 at the top
        const float theta = 6.2831853f * float(side) / float(sides);
        return c + Vec3(std::sin(phi) * std::cos(theta) * r.x, std::cos(phi) * r.y,
                        std::sin(phi) * std::sin(theta) * r.z);
    };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < sides; ++j) {
            // A band at a pole needs one triangle per side, because two of its four corners meet
            // there. With rings = 4 and sides = 6 that makes 6 + 24 + 6 = 36 triangles. rings must
            // be at least 2, or the single band would run from pole to pole with no width.
            const Vec3 p00 = at(i, j), p01 = at(i, j + 1), p10 = at(i + 1, j), p11 = at(i + 1, j + 1);
            if (i == 0)
                triangle(p00, p11, p10, color);
            else if (i == rings - 1)
                triangle(p00, p01, p10, color);
            else
                quad(p00, p01, p11, p10, color);
        }
}

void MeshBuilder::append(const MeshData& mesh) {
    // Stored normals are ignored and the first corner's colour fills the face. `mesh` must not be
    // this builder's own output, which grows as the loop runs.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        triangle(a.position, mesh.vertices[mesh.indices[i + 1]].position,
                 mesh.vertices[mesh.indices[i + 2]].position, a.color);
    }
}

} // namespace qt
