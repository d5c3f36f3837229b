// Both spawners once the game is over: no dinosaur comes, not even one whose spawn wait had begun
// before the end, and a full danger bar sends no attack.
#include "dinosaur_scene.h"
#include "dinosaurs/running_dinosaurs.h"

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

} // namespace
} // namespace qt::testing
