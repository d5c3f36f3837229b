/*
 * Builds the navigation mesh of the small test world and checks when the cache file is used, when
 * it is replaced, and what the finished mesh says about positions and paths. The result of each
 * build tells whether the mesh was built, loaded or failed, and the log tells why a cache file was
 * refused. Tests change the world or the settings between builds, and a build with the same input
 * must find its file again. The tests start with an empty data folder, so their first build can't
 * hit an old file.
 */
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/navigation_fixture.h"

#include <filesystem>
#include <fstream>

namespace qt::testing {
namespace {

namespace fs = std::filesystem;
using navigation::BuildResult;

// Gives an empty list when the folder doesn't exist. The order of the files is unspecified, so
// callers may not rely on it.
std::vector<fs::path> cacheFiles(const std::string& dataDir) {
    std::vector<fs::path> files;
    if (fs::exists(dataDir + "/navcache"))
        for (const auto& entry : fs::directory_iterator(dataDir + "/navcache"))
            files.push_back(entry.path());
    return files;
}

// Adds up the straight pieces between corners, height included; a path of one corner or none has
// length 0.
float pathLength(const std::vector<Vec3>& corners) {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i)
        length += glm::length(corners[i] - corners[i - 1]);
    return length;
}

TEST_F(NavigationTest, SameInputLoadsTheCacheAndChangedGeometryBuildsAgain) {
    EXPECT_EQ(buildMesh(), BuildResult::Built);
    ASSERT_EQ(cacheFiles(engine.dataDir()).size(), 1u);
    const int polygons = navigation.navMesh()->polygonCount();
    EXPECT_GT(polygons, 0);
    EXPECT_EQ(buildMesh(), BuildResult::LoadedFromCache);
    EXPECT_EQ(navigation.navMesh()->polygonCount(), polygons);

    // The changes add up from here on: each build sees the earlier ones too, and each must count
    // as a new input.
    world.terrain->heights[100] += 0.5f; // one sample of the terrain
    EXPECT_EQ(buildMesh(), BuildResult::Built);
    world.wall = testworld::boxMesh(world.wallCenter + Vec3(0, 0, 3), world.wallSize); // the wall moved
    EXPECT_EQ(buildMesh(), BuildResult::Built);
    navigation::BuildSettings wider;
    wider.agentRadius = 1.0f;
    EXPECT_EQ(buildMesh(wider), BuildResult::Built);
    // One file each for the first world, the changed terrain, the moved wall and the wider agent.
    // A new input adds a file and leaves the older ones in place.
    EXPECT_EQ(cacheFiles(engine.dataDir()).size(), 4u);
    EXPECT_EQ(buildMesh(wider), BuildResult::LoadedFromCache);
}

TEST_F(NavigationTest, CorruptOrStaleCacheIsLoggedAndRebuilt) {
    ASSERT_EQ(buildMesh(), BuildResult::Built);
    const fs::path file = cacheFiles(engine.dataDir()).at(0);
    const auto size = fs::file_size(file);
    // Each case damages the file that the previous round rebuilt, so the order of the cases
    // doesn't matter.
    struct Damage {
        const char* name;
        void (*apply)(const fs::path&, std::uintmax_t);
        const char* logLine;
    } damages[] = {
        {"truncated", [](const fs::path& f, std::uintmax_t s) { fs::resize_file(f, s / 2); }, "is corrupt"},
        {"empty", [](const fs::path& f, std::uintmax_t) { fs::resize_file(f, 0); }, "is corrupt"},
        {"flipped byte",
         [](const fs::path& f, std::uintmax_t s) {
             // Opening for both reading and writing keeps the content, where writing alone would
             // truncate the file. One byte is then overwritten ten bytes before the end, leaving
             // the size as it was.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(std::streamoff(s - 10));
             io.put('\x5a');
         },
         "is corrupt"},
        {"another mesh's file", [](const fs::path&, std::uintmax_t) {}, "is stale"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        if (std::string(d.name) == "another mesh's file") {
            // The file of a different input under this input's name.
            navigation::BuildSettings other;
            other.cellSize = 0.4f;
            ASSERT_EQ(buildMesh(other), BuildResult::Built);
            // By now the folder holds two files, this input's and the other's, so the one that
            // isn't file is the one to copy. Its content is intact and just belongs to a different
            // input, hence stale and not corrupt.
            for (const fs::path& f : cacheFiles(engine.dataDir()))
                if (f != file) fs::copy_file(f, file, fs::copy_options::overwrite_existing);
        } else {
            d.apply(file, size);
        }
        // Drops the lines of earlier builds, so that the line looked for must come from the next
        // one.
        log.clear();
        EXPECT_EQ(buildMesh(), BuildResult::Built);
        EXPECT_TRUE(logged(d.logLine));
        EXPECT_GT(navigation.navMesh()->polygonCount(), 0);
        EXPECT_EQ(buildMesh(), BuildResult::LoadedFromCache); // the rebuild replaced the bad file
    }
}

TEST_F(NavigationTest, WithoutADataFolderItBuildsEachTimeAndWithoutGeometryItFails) {
    engine.setDataDir("");
    EXPECT_EQ(buildMesh(), BuildResult::Built);
    EXPECT_EQ(buildMesh(), BuildResult::Built);
    log.clear();
    EXPECT_EQ(navigation::buildNavMesh(engine, navigation::Sources{}), BuildResult::Failed);
    EXPECT_TRUE(logged("E navigation: cannot build the mesh"));
    // The mesh of the build before is gone too: a failed build doesn't leave the old one in use.
    EXPECT_EQ(navigation.navMesh(), nullptr);
}

TEST_F(NavigationTest, UnwritableCacheStillGivesAMesh) {
    const std::string blocked = engine.dataDir() + "/navcache";
    // The temporary stream closes at the end of this statement, leaving a plain file under the
    // folder's name, so no cache folder can be made there.
    std::ofstream(blocked) << "a file where the folder should be";
    EXPECT_EQ(buildMesh(), BuildResult::Built);
    EXPECT_TRUE(logged("not cached"));
    EXPECT_NE(navigation.navMesh(), nullptr);
}

TEST_F(NavigationTest, MeshGoesAroundTheWallAndUpWalkableSlopesOnly) {
    ASSERT_EQ(buildMesh(), BuildResult::Built);
    const NavMesh& mesh = *navigation.navMesh();
    Vec3 onMesh;
    ASSERT_TRUE(mesh.samplePosition({-20, 0, 0}, 1, onMesh));
    EXPECT_NEAR(onMesh.y, 0, 0.2f);
    ASSERT_TRUE(mesh.samplePosition({25, 6, 3}, 2, onMesh)); // the plateau
    EXPECT_NEAR(onMesh.y, 5, 0.2f);
    // The search distance is short on purpose: 0.4 reaches neither the ground 1.5 m below nor the
    // mesh beside the wall.
    EXPECT_FALSE(mesh.samplePosition({-10, 1.5f, 0}, 0.4f, onMesh)); // inside the wall

    std::vector<Vec3> corners;
    ASSERT_TRUE(mesh.calculatePath({-20, 0, 0}, {0, 0, 0}, corners));
    EXPECT_GT(corners.size(), 2u);          // bends around an end of the wall
    EXPECT_GT(pathLength(corners), 20 + 4); // longer than the 20 m straight line
    ASSERT_TRUE(mesh.calculatePath({0, 0, 0}, {25, 5, 0}, corners));
    EXPECT_NEAR(corners.back().x, 25, 0.1f);
    EXPECT_NEAR(corners.back().y, 5, 0.2f);

    navigation::BuildSettings flatOnly;
    flatOnly.agentMaxSlope = 10; // the 19-degree slope is now too steep
    ASSERT_EQ(buildMesh(flatOnly), BuildResult::Built);
    // Asks the system for the mesh again, because the reference above belongs to the build before
    // this one. The call still succeeds when the goal can't be reached and gives a path to the
    // closest point.
    ASSERT_TRUE(navigation.navMesh()->calculatePath({0, 0, 0}, {25, 5, 0}, corners));
    EXPECT_LT(corners.back().x, 5); // the nearest reachable point, at the foot of the slope
}

} // namespace
} // namespace qt::testing
