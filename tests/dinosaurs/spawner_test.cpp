// Both spawners once the game is over: no dinosaur comes, not even one whose spawn wait had begun
// before the end, and a full danger bar sends no attack. The survive spawner's pace as the
// survival time grows.
#include "dinosaur_scene.h"
#include "dinosaurs/running_dinosaurs.h"

#include <string>
#include <utility>
#include <vector>

namespace qt::testing {
namespace {

class SpawnerTest : public DinosaurSceneTest {};

TEST_F(SpawnerTest, NoDinosaurComesAfterGameOverInEitherMode) {
    for (const int scene : {kHuntScene, kSurviveScene}) {
        SCOPED_TRACE(scene == kHuntScene ? "Hunt" : "Survive");
        enter(scene);
        frames(60); // the first spawn wait is running
        GameUI::instance->EndtheGame();
        if (scene == kHuntScene) DinosaurSpawn::instance->attackStart = true;
        frames(10 * 60);
        for (const char* tag : {"Dino", "Attack", "Running"}) {
            int live = 0;
            for (Object* o : engine.findWithTag(tag))
                live += !engine.isTemplate(*o);
            EXPECT_EQ(live, 0) << tag;
        }
        if (scene == kHuntScene) {
            EXPECT_TRUE(DinosaurSpawn::instance->totalDinosaurs.empty());
            EXPECT_TRUE(DinosaurSpawn::instance->attackDinosaurs.empty());
        } else {
            EXPECT_TRUE(RunningDinosaurs::instance->activeDinosaurs.empty());
        }
    }
}

// Runners come every 4 s; a spawn wait that begins once the survival time has passed 50 s, and
// every one after it, takes 3 s. Each row sets the survival time as a runner is created and times
// the wait up to the next one.
TEST_F(SpawnerTest, TheSurviveSpawnWaitShortensOncePastFiftySecondsAndStaysShort) {
    struct Row {
        const char* what;
        std::vector<std::pair<float, float>> waits; // survival time set, the wait that follows
    };
    const Row rows[] = {
        {"just before 50", {{49.9f, 4}}},
        {"just past 50", {{50.1f, 3}}},
        {"52", {{52, 3}}},
        {"52, then past 100", {{52, 3}, {120, 3}}},
        {"under 50 twice, then past 50", {{10, 4}, {49.9f, 4}, {99.9f, 3}}},
    };
    constexpr float kFrame = 1.0f / 60;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        enter(kSurviveScene);
        RunningDinosaurs& spawner = *RunningDinosaurs::instance;
        int spawned = 1;
        const auto nextRunnerAfter = [&](int limit) {
            const std::string name = "Runner" + std::to_string(spawned);
            int n = 0;
            while (!named(name) && n < limit) {
                frames(1);
                ++n;
            }
            ++spawned;
            return n;
        };
        ASSERT_LE(nextRunnerAfter(6 * 60), 4 * 60 + 1) << "the first runner after 4 s";
        for (const auto& [tm, wait] : row.waits) {
            spawner.destroySurviveDinosaurs(); // none reaches the player meanwhile
            spawner.tm = tm;                   // read as the routine goes round after this spawn
            const int n = nextRunnerAfter(6 * 60);
            EXPECT_NEAR(float(n) * kFrame, wait + kFrame, 2 * kFrame) << "at " << tm << " s";
            EXPECT_FLOAT_EQ(spawner.spawnWaitingTime, wait) << "at " << tm << " s";
        }
    }
}

} // namespace
} // namespace qt::testing
