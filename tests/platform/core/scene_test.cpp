/*
 * Checks when a scene load takes effect and what outlives it. SetUp registers two scenes whose
 * builders each create an object with a Recorder writing to the fixture's shared event list, then
 * loads the first at once. The tests ask for a load, run a frame and compare events, active scene,
 * handles and clock, since a request changes nothing until that frame ends.
 */
#include "platform/core/game_time.h"
#include "platform/core/scene_registry.h"
#include "tests/platform/core/engine_fixture.h"

#include <gtest/gtest.h>

namespace qt::testing {
namespace {

class SceneTest : public EngineTest {
  protected:
    void SetUp() override {
        for (int i = 0; i < 2; ++i)
            engine.scenes.add(i, i == 0 ? "Menu" : "Hunt", [this, i](Engine& e) {
                auto* r = e.createObject(i == 0 ? "scene0" : "scene1")->add<Recorder>();
                // Set after add, yet the load test expects "s1:awake", so awake has to wait until
                // the builder has filled these in.
                r->events = &events;
                r->label = i == 0 ? "s0" : "s1";
            });
        engine.loadSceneImmediately(0);
    }
};

TEST_F(SceneTest, LoadTakesEffectAtFrameEndAndNewObjectsStartNextFrame) {
    // Spends s0's start in this frame, so the list compared below holds no start.
    frames(1, 0.001);
    Handle<Object> old(engine.find("scene0"));
    events.clear();
    engine.loadScene("Hunt");
    EXPECT_EQ(engine.activeSceneIndex(), 0); // not yet
    frames(1, 0.001);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(engine.activeSceneName(), "Hunt");
    EXPECT_FALSE(old);
    // The old scene's objects went, then the new ones awoke and enabled, with no start yet.
    EXPECT_EQ(events, (std::vector<std::string>{"s0:update", "s0:late", "s0:disable", "s0:destroy",
                                                "s1:awake", "s1:enable"}));
    events.clear();
    frames(1, 0.001);
    EXPECT_EQ(events.front(), "s1:start");
}

TEST_F(SceneTest, PersistentRootsSurviveLoadsAndChildrenCannotBeMarked) {
    Object* keeper = engine.createObject("keeper");
    Object* child = engine.createObject("child", keeper);
    engine.dontDestroyOnLoad(keeper);
    Object* loose = engine.createObject("loose");
    Object* looseChild = engine.createObject("looseChild", loose);
    engine.dontDestroyOnLoad(looseChild); // refused: not a root
    // Handles turn false once their object is destroyed, where raw pointers would dangle.
    Handle<Object> hk(keeper), hc(child), hl(looseChild);
    engine.loadScene(1);
    frames(1);
    EXPECT_TRUE(hk);
    EXPECT_TRUE(hc);
    EXPECT_FALSE(hl);
}

// A slow-motion ride cut short by a load must not run on into the next scene.
TEST_F(SceneTest, EveryLoadStartsAtNormalSpeedWithTheInitialStepAndUnknownScenesAreRefused) {
    const float initialStep = engine.time.fixedDeltaTime();
    engine.time.setTimeScale(0.55f);
    engine.time.setFixedDeltaTime(0.011f);
    engine.loadScene(7);
    engine.loadScene("Nowhere");
    // Only 0 and 1 are registered; the frame gives a wrongly queued load the chance to show.
    frames(1);
    EXPECT_EQ(engine.activeSceneIndex(), 0) << "refused loads change nothing";
    EXPECT_FLOAT_EQ(engine.time.timeScale(), 0.55f);
    engine.loadScene(1);
    frames(1);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_FLOAT_EQ(engine.time.timeScale(), 1);
    EXPECT_FLOAT_EQ(engine.time.fixedDeltaTime(), initialStep);
}

} // namespace
} // namespace qt::testing
