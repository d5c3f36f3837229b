// Flat-shaded primitives: winding and stored normals agree, and closed shapes face outward.
#include "platform/core/mesh_builder.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace qt {
namespace {

struct Primitive {
    const char* name;
    // Reference point for the outward check. It has to lie inside the shape, where build puts it,
    // or correct faces would be reported as turned inward.
    Vec3 center;
    std::function<void(MeshBuilder&)> build;
};

class ClosedPrimitive : public ::testing::TestWithParam<Primitive> {};

// The renderer culls back faces and lights by the stored normal: every face of a closed shape must
// face away from its centre, and the stored normal must be the winding's normal.
TEST_P(ClosedPrimitive, FacesPointOutwardAndCarryTheirWindingNormal) {
    MeshData mesh;
    MeshBuilder b(mesh);
    GetParam().build(b);
    // Without this, a primitive that built nothing would pass, as the loop below would have no
    // face to check.
    ASSERT_GT(triangleCount(mesh), 0);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& v1 = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& v2 = mesh.vertices[mesh.indices[i + 2]];
        // The cross product follows the order of the indices, so swapping two corners flips it. A
        // triangle without area has no normal to normalize and fails the comparison below.
        const Vec3 winding = glm::normalize(glm::cross(v1.position - a.position, v2.position - a.position));
        // A dot product of 1 needs both the same direction and a stored normal of length one; a
        // flipped winding would give -1.
        EXPECT_NEAR(glm::dot(winding, a.normal), 1.0f, 1e-4f) << GetParam().name << " face " << i / 3;
        const Vec3 centroid = (a.position + v1.position + v2.position) / 3.0f;
        // Positive means that the normal points from the centre towards the face. This holds for
        // every face because the shapes are convex.
        EXPECT_GT(glm::dot(a.normal, centroid - GetParam().center), 0.0f)
            << GetParam().name << " face " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosedPrimitive,
    ::testing::Values(Primitive{"box",
                                {1, 2, 3},
                                [](MeshBuilder& b) {
                                    b.box({1, 2, 3}, {0.5f, 1, 2}, {1, 1, 1, 1});
                                }},
                      Primitive{"frustum",
                                {0, 1, 0},
                                [](MeshBuilder& b) {
                                    b.frustum({0, 0, 0}, 1, 0.5f, 2, 7, {1, 1, 1, 1});
                                }},
                      Primitive{"tilted tube",
                                {0.5f, 0.5f, 1},
                                [](MeshBuilder& b) {
                                    // The centre given above is the midpoint of the two ends,
                                    // (0,0,0) and (1,1,2).
                                    b.tube({0, 0, 0}, {1, 1, 2}, {0.3f, 0.5f}, {0.2f, 0.2f}, 6, {1, 1, 1, 1});
                                }},
                      Primitive{"ellipsoid",
                                {0, 0, 0},
                                [](MeshBuilder& b) {
                                    b.ellipsoid({0, 0, 0}, {2, 1, 3}, 5, 8, {1, 1, 1, 1});
                                }},
                      Primitive{"transformed box",
                                {10, 0, 0},
                                [](MeshBuilder& b) {
                                    // The transform must be set before the box is added. The box
                                    // is built around the origin and lands at x = 10, which is why
                                    // the centre is (10,0,0). The scale of 2 along x also tests
                                    // the normals: one merely multiplied by it would have length 2
                                    // and miss the expected dot product of 1.
                                    b.setTransform(composeTransform({10, 0, 0}, {30, 45, 10}, {2, 1, 1}));
                                    b.box({0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
                                }}),
    [](const auto& info) {
        // Test names may not contain spaces, so "tilted tube" becomes "tilted_tube". The names
        // must also differ from one another within the suite.
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

} // namespace
} // namespace qt
