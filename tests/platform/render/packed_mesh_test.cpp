// Packing a flat-shaded mesh for the GPU: every face keeps its corners' points in their winding
// order and its own normal and colour at its last corner, while neighbouring faces share the
// vertices of their other corners.
#include "art/landscape.h"
#include "platform/core/mesh_builder.h"
#include "platform/render/packed_mesh.h"

#include <cmath>
#include <glm/gtc/packing.hpp>
#include <gtest/gtest.h>
#include <string>

namespace qt {
namespace {

// A small hilly field of 13 x 13 samples, 4 m apart.
HeightField hills() {
    HeightField f;
    f.columns = f.rows = 13;
    f.cellSize = 4;
    for (int z = 0; z < f.rows; ++z)
        for (int x = 0; x < f.columns; ++x)
            f.heights.push_back(3 * std::sin(float(x) * 0.7f) * std::cos(float(z) * 0.45f));
    return f;
}

MeshData closedShapes() {
    MeshData m;
    MeshBuilder b(m);
    b.box({0, 0, 0}, {1, 2, 3}, {0.8f, 0.3f, 0.2f, 1});
    b.ellipsoid({5, 0, 0}, {1, 1.5f, 1}, 6, 8, {1.2f, 1.1f, 0.4f, 1}); // over-bright
    b.tube({0, 5, 0}, {3, 7, 1}, {0.5f, 0.4f}, {0.2f, 0.2f}, 7, {0.2f, 0.9f, 0.3f, 0.5f});
    return m;
}

struct Case {
    std::string name;
    MeshData mesh;
    double mostVerticesPerFace; // what sharing corners must at least achieve
};

std::vector<Case> cases() {
    const HeightField f = hills();
    std::vector<Case> out;
    out.push_back({"terrain piece", art::terrainPiece(f, 0, 0, 12).mesh, 1.1});
    out.push_back({"coarse terrain piece", art::terrainPiece(f, 0, 0, 12, 4).mesh, 1.2});
    out.push_back({"closed shapes", closedShapes(), 1.1});
    return out;
}

TEST(PackedMeshTest, FacesKeepTheirCornersAndShadeWhileSharingVertices) {
    PackedMesh packed;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        packMesh(c.mesh, packed);
        const std::size_t faces = c.mesh.indices.size() / 3;
        ASSERT_EQ(packed.indices.size(), faces * 3);
        for (std::size_t t = 0; t < faces; ++t) {
            const Vertex* in[3];
            const PackedVertex* got[3];
            for (std::size_t k = 0; k < 3; ++k) {
                in[k] = &c.mesh.vertices[c.mesh.indices[t * 3 + k]];
                ASSERT_LT(packed.indices[t * 3 + k], packed.vertices.size());
                got[k] = &packed.vertices[packed.indices[t * 3 + k]];
            }
            // The same points in the same turn: the first corner may have moved round.
            std::size_t turn = 0;
            while (turn < 3 && got[turn]->position != in[0]->position)
                ++turn;
            ASSERT_LT(turn, 3u) << "face " << t;
            for (std::size_t k = 0; k < 3; ++k)
                ASSERT_EQ(got[(turn + k) % 3]->position, in[k]->position) << "face " << t << " corner " << k;
            EXPECT_EQ(got[2]->normal, glm::packSnorm3x10_1x2(Vec4(in[0]->normal, 0))) << "face " << t;
            EXPECT_EQ(got[2]->color, glm::packHalf(in[0]->color)) << "face " << t;
        }
        EXPECT_LE(double(packed.vertices.size()), double(faces) * c.mostVerticesPerFace)
            << packed.vertices.size() << " vertices for " << faces << " faces";
    }
}

// Faces of one shade that meet (a quad's two halves) share even their last corner; points that
// differ only by the sign of a zero are one point.
TEST(PackedMeshTest, FacesOfOneShadeShareTheirLastCornerAndSignedZerosMeet) {
    MeshData m;
    MeshBuilder(m).quad({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {1, 0, 0, 1});
    ASSERT_EQ(m.vertices[3].position, Vec3(0, 0, 0)); // the second half's first corner
    m.vertices[3].position.x = -0.0f;
    PackedMesh packed;
    packMesh(m, packed);
    EXPECT_EQ(packed.vertices.size(), 4u);
    EXPECT_EQ(packed.indices.size(), 6u);
}

TEST(PackedMeshTest, AnEmptyMeshPacksToNothing) {
    PackedMesh packed;
    packMesh(MeshData{}, packed);
    EXPECT_TRUE(packed.vertices.empty() && packed.indices.empty());
}

} // namespace
} // namespace qt
