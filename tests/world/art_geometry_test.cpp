// The procedural art's geometry: winding, the valley's shape, where props may stand.
#include "art/landscape.h"
#include "art/props.h"
#include "art/vantage_ledge.h"
#include "platform/core/mesh_builder.h"

#include <cmath>
#include <gtest/gtest.h>

namespace qt::art {
namespace {

// One height field is built for the whole suite and shared, so tests must only read it.
class ValleyTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { field_ = new HeightField(makeValleyHeightField()); }
    static void TearDownTestSuite() { delete field_; }
    static HeightField* field_;
};
HeightField* ValleyTest::field_ = nullptr;

TEST_F(ValleyTest, CoversOneSquareKilometreCentredOnTheOrigin) {
    const HeightField& f = *field_;
    EXPECT_EQ(f.columns, Landscape::kSamples);
    EXPECT_EQ(f.rows, Landscape::kSamples);
    // The width counts the cells between samples, one fewer than the columns.
    EXPECT_FLOAT_EQ(float(f.columns - 1) * f.cellSize, 1000.0f);
    EXPECT_FLOAT_EQ(f.origin.x, -500.0f);
    EXPECT_FLOAT_EQ(f.origin.z, -500.0f);
    EXPECT_EQ(f.heights, makeValleyHeightField().heights) << "the world must build the same every time";
}

TEST_F(ValleyTest, VantagePointOverlooksTheValley) {
    const HeightField& f = *field_;
    const Vec3 v = vantagePoint(f);
    // Well above the valley floor, with the ground falling away to the north.
    EXPECT_GT(v.y - f.sample(0, 0), 40.0f);
    for (float ahead : {60.0f, 120.0f, 250.0f})
        EXPECT_LT(f.sample(v.x, v.z + ahead), v.y - 8.0f) << ahead;
    // Every spot of the valley floor in front is in plain sight from eye height.
    const Vec3 eye = v + Vec3(0, 1.7f, 0);
    // Tries 8 distances by 7 offsets, 56 spots in all, each taken 1 m above its ground.
    for (float ahead = 150; ahead <= 500; ahead += 50)
        for (float across = -150; across <= 150; across += 50) {
            const Vec3 spot{v.x + across, f.sample(v.x + across, v.z + ahead) + 1.0f, v.z + ahead};
            // Walks the sight line from 2% to 98% of its length; the ends are left out because
            // both lie close to the ground. The first hidden point ends the test.
            for (float t = 0.02f; t < 0.98f; t += 0.01f) {
                const Vec3 p = glm::mix(eye, spot, t);
                ASSERT_LT(f.sample(p.x, p.z), p.y)
                    << "ground hides " << across << ", " << ahead << " at " << t;
            }
        }
}

TEST_F(ValleyTest, PondBasinLiesBelowItsWater) {
    EXPECT_LT(field_->sample(Landscape::kPondX, Landscape::kPondZ), Landscape::kPondLevel - 1.0f);
}

TEST_F(ValleyTest, TerrainPiecesTileTheWholeField) {
    const HeightField& f = *field_;
    // The piece size must divide the cell count, or the last pieces would reach past the field's
    // edge.
    const int cells = f.columns - 1, piece = 50;
    int triangles = 0;
    for (int z = 0; z < cells; z += piece)
        for (int x = 0; x < cells; x += piece)
            triangles += triangleCount(terrainPiece(f, x, z, piece).mesh);
    // Each cell is two triangles, so a missing or doubled piece changes the total.
    EXPECT_EQ(triangles, 2 * cells * cells);
    // Faces point up: terrain seen from above is never culled.
    const MeshData m = terrainPiece(f, 100, 100, 4).mesh;
    for (const Vertex& vtx : m.vertices)
        EXPECT_GT(vtx.normal.y, 0.0f);
}

// The ledge is laid over the rendered terrain: its height must follow the terrain's own triangles,
// or the slab floats over one diagonal of a cell and sinks under the other.
TEST_F(ValleyTest, SurfaceHeightFollowsTheRenderedTriangles) {
    const MeshData m = terrainPiece(*field_, 40, 10, 3).mesh;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        // A face's centre lies in its plane, at the mean of its corners' heights. A height blended
        // from all four corners of the cell would miss it wherever those corners are not in one
        // plane.
        const Vec3 c = (m.vertices[m.indices[i]].position + m.vertices[m.indices[i + 1]].position +
                        m.vertices[m.indices[i + 2]].position) /
                       3.0f;
        EXPECT_NEAR(terrainSurfaceHeight(*field_, c.x, c.z), c.y, 1e-3f) << "face " << i / 3;
    }
}

TEST_F(ValleyTest, LedgeCarriesThePlayerAndSinksIntoTheTerrainAtItsRim) {
    const HeightField& f = *field_;
    const MeshData ledge = vantageLedge(f);
    ASSERT_GT(triangleCount(ledge), 1000);
    EXPECT_LT(triangleCount(ledge), 12000) << "a small share of the frame budget";
    const Vec3 v = vantagePoint(f);
    // After the loop, feet is the height above the terrain of the ledge vertex closest to the
    // vantage point, where the player stands.
    float nearest = 1e9f, feet = 0;
    for (size_t i = 0; i < ledge.indices.size(); i += 3) {
        const Vertex& a = ledge.vertices[ledge.indices[i]];
        EXPECT_GT(a.normal.y, 0.0f) << "seen from above, never culled";
        for (size_t k = 0; k < 3; ++k) {
            const Vec3 p = ledge.vertices[ledge.indices[i + k]].position;
            const float d = std::hypot(p.x - v.x, p.z - v.z);
            const float above = p.y - terrainSurfaceHeight(f, p.x, p.z);
            if (d < nearest) nearest = d, feet = above;
            // More than 19 m out, a vertex must be below the terrain, so that the rim is buried.
            if (d > 19.0f) {
                EXPECT_LT(above, 0.0f) << "floating rim at " << p.x << ", " << p.z;
            }
            EXPECT_LT(above, 1.0f) << "a rock pillar at " << p.x << ", " << p.z;
        }
    }
    // If no vertex lay this close, feet would tell nothing about the ground under the player.
    ASSERT_LT(nearest, 0.6f);
    EXPECT_GT(feet, 0.0f) << "the terrain pokes through under the player";
    EXPECT_LT(feet, 0.3f) << "the player would stand inside the rock";
}

TEST_F(ValleyTest, PropsStandOnTheGroundAndKeepViewAndCorridorsClear) {
    const HeightField& f = *field_;
    // Points are x and z, so from.y is a z value: the strip runs along z = -60 from x = -200 to
    // 200 and covers z from -66 to -54.
    const ClearCorridor corridor{{-200, -60}, {200, -60}, 6};
    const auto kinds = scatterProps(f, {corridor});
    const Vec3 v = vantagePoint(f);
    int total = 0;
    for (const PropKind& k : kinds) {
        EXPECT_GT(triangleCount(k.mesh), 0) << k.name;
        // Grass and boulders may stand in the corridor and in the view; the other kinds may not.
        const bool low = k.name == "Grass" || k.name == "Boulder";
        for (const Placement& p : k.placements) {
            ++total;
            // The tolerance grows with the prop's size: at scale 1 it may be up to 2.1 from the
            // sampled ground.
            EXPECT_NEAR(p.position.y, f.sample(p.position.x, p.position.z), 0.3f * p.scale + 1.8f) << k.name;
            EXPECT_LE(std::fabs(p.position.x), 500.0f);
            EXPECT_LE(std::fabs(p.position.z), 500.0f);
            if (low) continue;
            EXPECT_FALSE(std::fabs(p.position.z - corridor.from.y) < corridor.halfWidth &&
                         std::fabs(p.position.x) < 200)
                << k.name << " in the corridor at " << p.position.x;
            const float ahead = p.position.z - v.z;
            // The clear view is a wedge that widens by 1 on each side per metre ahead: at 50 m it
            // reaches 64 m either way, and it ends at 150 m.
            EXPECT_FALSE(ahead > 0 && ahead < 150 && std::fabs(p.position.x - v.x) < 14 + ahead)
                << k.name << " blocks the view at " << p.position.x << ", " << p.position.z;
        }
    }
    // Guards against an empty or sparse scatter, with which the checks above would pass without
    // testing much.
    EXPECT_GT(total, 1000);
}

} // namespace
} // namespace qt::art
