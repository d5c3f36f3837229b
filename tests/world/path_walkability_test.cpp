// Every path of every scene can be walked on the valley's navigation mesh, leg by leg.
#include "art/landscape.h"
#include "platform/core/log.h"
#include "platform/navigation/nav_mesh.h"
#include "scenes/world/world_parts.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace qt::world {
namespace {

// Checks that a walker can follow each path from point to point on the navigation mesh. The height
// field and the mesh are set up once and shared by the tests through static members. The path
// tests pass a file name to expectWalkable, which first snaps a path's points to the mesh and then
// asks for a route between each snapped pair. The last test looks only at the vantage point.
class PathWalkability : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        field_ = new HeightField(art::makeValleyHeightField());
        navigation::Sources sources;
        sources.terrains.push_back(field_);
        // getenv gives null when the variable is unset, and a std::string must not be built from
        // null, so data is tested before use.
        const char* data = std::getenv("QUARRYTRAIL_DATA_DIR");
        Log log;
        mesh_ = navigation::loadOrBuildNavMesh(data ? std::string(data) + "/navcache" : "", sources,
                                               valleyNavSettings(), log)
                    .mesh;
    }
    static void TearDownTestSuite() {
        mesh_.reset();
        delete field_;
    }

    void expectWalkable(const std::string& file) {
        ASSERT_NE(mesh_, nullptr);
        Log log;
        const Vec2 player{art::Landscape::kVantageX, art::Landscape::kVantageZ};
        const auto paths = loadPaths(worldDataFile(file), player, log);
        ASSERT_FALSE(paths.empty()) << file;
        for (const PathData& path : paths) {
            std::vector<Vec3> points;
            for (Vec2 p : path.points) {
                // A path point is flat: its y is the world's z, and the height comes from the
                // terrain.
                const Vec3 ground{p.x, field_->sample(p.x, p.y), p.y};
                Vec3 onMesh;
                ASSERT_TRUE(mesh_->samplePosition(ground, 2.0f, onMesh))
                    << path.name << " point off the mesh";
                EXPECT_LT(glm::length(onMesh - ground), 1.5f) << path.name;
                points.push_back(onMesh);
            }
            // A loop's walker also comes back from its last point to its first.
            const size_t legs = points.size() - 1 + (path.loop && points.size() > 2 ? 1 : 0);
            // The modulo closes a loop: with three points, leg 3 runs from points[2] to points[3 %
            // 3], the first. A single point has no legs.
            for (size_t i = 1; i <= legs; ++i) {
                const Vec3 from = points[i - 1], to = points[i % points.size()];
                std::vector<Vec3> corners;
                ASSERT_TRUE(mesh_->calculatePath(from, to, corners)) << path.name << " leg " << i;
                ASSERT_FALSE(corners.empty());
                // Success alone does not prove arrival, so the last corner must also lie within 1
                // m of the target.
                EXPECT_LT(glm::length(corners.back() - to), 1.0f)
                    << path.name << " leg " << i << " cannot be reached";
                // Adds up the straight pieces between corners. A 100 m leg may take up to 1.3 *
                // 100 + 5 = 135 m; the fixed 5 m gives short legs room for small bends.
                float length = 0;
                for (size_t c = 1; c < corners.size(); ++c)
                    length += glm::length(corners[c] - corners[c - 1]);
                // A long detour would mean a wall of unwalkable ground across the way.
                EXPECT_LT(length, 1.3f * glm::length(to - from) + 5) << path.name << " leg " << i;
            }
        }
    }

    static HeightField* field_;
    static std::shared_ptr<NavMesh> mesh_;
};
HeightField* PathWalkability::field_ = nullptr;
std::shared_ptr<NavMesh> PathWalkability::mesh_;

TEST_F(PathWalkability, HuntPaths) {
    expectWalkable("hunt_paths.json");
}
TEST_F(PathWalkability, SurvivePaths) {
    expectWalkable("survive_paths.json");
}

TEST_F(PathWalkability, PlayerStandsOnTheMesh) {
    ASSERT_NE(mesh_, nullptr);
    const Vec3 v = art::vantagePoint(*field_);
    Vec3 onMesh;
    ASSERT_TRUE(mesh_->samplePosition(v, 2.0f, onMesh));
    EXPECT_LT(glm::length(onMesh - v), 1.0f);
}

} // namespace
} // namespace qt::world
