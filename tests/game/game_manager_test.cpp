// The game manager's back key in a Survive scene: the pause it raises stops game time itself, not
// only the behaviours that read the pause flag.
#include "dinosaurs/running_dinosaurs.h"
#include "game/game_manager.h"
#include "game_fixture.h"
#include "platform/core/game_time.h"
#include "platform/core/input.h"

namespace qt::testing {
namespace {

class BackKeyTest : public GameTest {
  protected:
    BackKeyTest() {
        engine.onCollectInput = [this] {
            if (!backPressed_) return;
            engine.input.pressKey("Escape");
            engine.input.releaseKey("Escape");
            backPressed_ = false;
        };
    }
    void SetUp() override { enter(kSurviveScene); }
    // The back key, pressed and let go within the next frame.
    void backKey() {
        backPressed_ = true;
        frames(1);
    }
    GameManager& manager() const { return *GameManager::instance; }
    RunningDinosaurs& spawner() const { return *RunningDinosaurs::instance; }

  private:
    bool backPressed_ = false;
};

// Ten seconds under the pause panel: the game clock stands, so the spawn wait that was running
// (runners come every 4 s) does not end and the survival time holds. The second back key lets it
// all run on from where it stood.
TEST_F(BackKeyTest, GameTimeDoesNotAdvanceWhileThePausePanelIsUp) {
    frames(60);
    backKey();
    ASSERT_TRUE(manager().pausePanel->activeSelf());
    EXPECT_TRUE(manager().gamePaused);
    const double clock = engine.time.time();
    const float survived = spawner().tm;
    frames(600);
    EXPECT_EQ(engine.time.time(), clock);
    EXPECT_EQ(spawner().tm, survived);
    EXPECT_TRUE(spawner().activeDinosaurs.empty()) << "no runner came";

    backKey();
    EXPECT_FALSE(manager().pausePanel->activeSelf());
    frames(4 * 60);
    EXPECT_NEAR(engine.time.time() - clock, 4.0, 1e-3); // the resuming frame itself ran at scale 0
    EXPECT_EQ(spawner().activeDinosaurs.size(), 1u) << "the wait went on from where it stood";
}

} // namespace
} // namespace qt::testing
