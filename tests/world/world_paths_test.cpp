// The scenes' path files: what they hold, and what a broken one does.
#include "art/landscape.h"
#include "scenes/world/world_paths.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace qt::world {
namespace {

// Checks that the scenes' path files hold usable routes, and that malformed or missing documents
// yield no paths and a single logged error. Text or a file is turned into a list of paths, from
// which pathPoints picks one by name, while pathLegs splits a path into point pairs. This position
// is what the loaders receive as the player's place, and the scene checks measure their distances
// from it. LogCapture gives a test its own log, so errors can be counted per load.
const Vec2 kPlayer{art::Landscape::kVantageX, art::Landscape::kVantageZ};

// Sorts logged lines by severity. The sink holds a pointer to this object, so an instance must
// stay where it was constructed and not be copied or moved.
struct LogCapture {
    LogCapture() {
        log.setSink(
            [this](bool error, const std::string& line) { (error ? errors : infos).push_back(line); });
    }
    Log log;
    std::vector<std::string> errors, infos;
};

// The names must list every path in the file, since the counts are compared. A charge has to
// appear in both lists: the test walks only the names, so one given solely as ending at the player
// would go unchecked.
struct SceneFile {
    const char* file;
    std::vector<std::string> names;
    std::vector<std::string> endingAtPlayer; // charges that run up the hill to the rifle
};

// Metres from the player's feet: a dinosaur is not created in the player's face, and a path that
// is no charge ends beyond the foot of the hill, where the slope below the rim hides it.
constexpr float kStartsBeyond = 200, kFootOfTheHill = 165;

class ScenePathFile : public ::testing::TestWithParam<SceneFile> {};

TEST_P(ScenePathFile, HoldsEveryPathTheSceneNeeds) {
    LogCapture capture;
    const auto paths = loadPaths(worldDataFile(GetParam().file), kPlayer, capture.log);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(capture.errors.empty()) << capture.errors.front();
    // The count catches surplus paths. A missing one is caught below, where an unknown name yields
    // no points and fails the minimum of two.
    ASSERT_EQ(paths.size(), GetParam().names.size());
    for (const std::string& name : GetParam().names) {
        const auto points = pathPoints(paths, name);
        ASSERT_GE(points.size(), 2u) << name;
        // These are ground-plane points: y holds the world's z, as in kPlayer.
        for (Vec2 p : points) {
            EXPECT_LE(std::abs(p.x), 480.0f) << name;
            EXPECT_LE(std::abs(p.y), 480.0f) << name;
        }
        EXPECT_GT(glm::length(points.front() - kPlayer), kStartsBeyond)
            << name << " starts far from the player";
        // The end must be either at the player or beyond the foot of the hill. One 100 m away
        // fails for both groups, being over 0.01 and under 165.
        const float endDistance = glm::length(points.back() - kPlayer);
        if (std::count(GetParam().endingAtPlayer.begin(), GetParam().endingAtPlayer.end(), name) > 0) {
            EXPECT_LT(endDistance, 0.01f) << name << " ends at the player";
            continue;
        }
        EXPECT_GT(endDistance, kFootOfTheHill) << name << " ends far from the player";
    }
}

// Tests are named after the first four letters, hunt and surv, which drops the dot that a test
// name may not contain. Another file needs a different four-letter start.
INSTANTIATE_TEST_SUITE_P(Scenes, ScenePathFile,
                         ::testing::Values(SceneFile{"hunt_paths.json",
                                                     {"Path1", "Path2", "Path3", "Attack1", "Attack2",
                                                      "AnimalLoop"},
                                                     {"Attack1", "Attack2"}},
                                           SceneFile{"survive_paths.json",
                                                     {"RunPath1", "RunPath2", "RunPath3", "PatrolLoop"},
                                                     {"RunPath1", "RunPath2", "RunPath3"}}),
                         [](const auto& info) { return std::string(info.param.file).substr(0, 4); });

// A loop's walker comes back to its first point; any other path ends at its last.
TEST(PathLegs, ALoopClosesAndAPathDoesNot) {
    // Three points make two legs while the path is open. Closing it adds a third, from (10, 10)
    // back to (0, 0).
    PathData path{"P", {{0, 0}, {10, 0}, {10, 10}}};
    EXPECT_EQ(pathLegs(path).size(), 2u);
    path.loop = true;
    const auto legs = pathLegs(path);
    ASSERT_EQ(legs.size(), 3u);
    EXPECT_EQ(legs.back().first, Vec2(10, 10));
    EXPECT_EQ(legs.back().second, Vec2(0, 0));
    path.points.pop_back(); // two points: there and back is the one leg
    EXPECT_EQ(pathLegs(path).size(), 1u);
}

struct BrokenDocument {
    const char* name;
    const char* text;
};

class BrokenPathDocument : public ::testing::TestWithParam<BrokenDocument> {};

TEST_P(BrokenPathDocument, LogsOneLineAndGivesNoPaths) {
    LogCapture capture;
    EXPECT_TRUE(parsePaths(GetParam().text, kPlayer, "test.json", capture.log).empty());
    // Exactly one line is expected, so a fault reported twice also fails. The check is fatal
    // because the next line reads the first entry.
    ASSERT_EQ(capture.errors.size(), 1u);
    EXPECT_NE(capture.errors[0].find("test.json"), std::string::npos) << capture.errors[0];
}

// From no_list onwards the texts are well-formed JSON with the wrong shape, such as a point with
// three coordinates or a loop flag given as text, so they test the structure checks and not the
// JSON parser.
INSTANTIATE_TEST_SUITE_P(
    Documents, BrokenPathDocument,
    ::testing::Values(
        BrokenDocument{"truncated", R"({"paths": [{"name": "P", "points": [[1, 2]})"},
        BrokenDocument{"empty", ""}, BrokenDocument{"no_list", R"({"routes": []})"},
        BrokenDocument{"list_is_object", R"({"paths": {}})"},
        BrokenDocument{"nameless", R"({"paths": [{"points": [[1, 2]]}]})"},
        BrokenDocument{"point_of_three", R"({"paths": [{"name": "P", "points": [[1, 2, 3]]}]})"},
        BrokenDocument{"point_text", R"({"paths": [{"name": "P", "points": ["here"]}]})"},
        BrokenDocument{"loop_text", R"({"paths": [{"name": "P", "loop": "yes", "points": [[1, 2]]}]})"},
        BrokenDocument{"point_not_number", R"({"paths": [{"name": "P", "points": [["a", 2]]}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// An unreadable file follows the same contract as a malformed one: no paths, and one error that
// names the file.
TEST(PathFile, MissingFileLogsOneLineAndGivesNoPaths) {
    LogCapture capture;
    EXPECT_TRUE(loadPaths(worldDataFile("no_such_paths.json"), kPlayer, capture.log).empty());
    ASSERT_EQ(capture.errors.size(), 1u);
    EXPECT_NE(capture.errors[0].find("no_such_paths.json"), std::string::npos);
}

TEST(PathFile, PlayerStandsForTheVantagePoint) {
    LogCapture capture;
    // The position passed here differs from kPlayer, so the result shows that the word is replaced
    // by the argument and not by a fixed place.
    const auto paths =
        parsePaths(R"({"paths": [{"name": "P", "points": [[5, 6], "player"]}]})", {7, 8}, "t", capture.log);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].points, (std::vector<Vec2>{{5, 6}, {7, 8}}));
    // An unknown name gives an empty list, which the scene test relies on to notice a missing
    // path.
    EXPECT_TRUE(pathPoints(paths, "Other").empty());
}

} // namespace
} // namespace qt::world
