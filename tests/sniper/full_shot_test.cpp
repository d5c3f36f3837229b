// The road of one shot in a Hunt scene: fire at a dinosaur, the bullet-time camera, the hit, the
// report after the bolt; and a shot at empty sky.
#include "dinosaurs/dianosur_moving.h"
#include "platform/core/game_time.h"
#include "scene_fixture.h"
#include "sniper/as_bullet.h"
#include "sniper/as_bullet_hiter.h"

namespace qt::testing {
namespace {

class FullShotTest : public SceneTest {
  protected:
    void SetUp() override { enter(1); }
    Object& dinoTemplate() const { return *DinosaurSpawn::instance->dinoObject; }
    void fire() { controls().fireButtonClicked(); }
    int liveBullets() const {
        int n = 0;
        for (Object* o : engine.objects())
            if (!o->destroyed() && !engine.isTemplate(*o) && o->get<AS_Bullet>()) ++n;
        return n;
    }
};

TEST_F(FullShotTest, AHitIsFollowedInBulletTimeDeliveredAndSettledAfterTheBolt) {
    Object* dino = dinosaurAhead(dinoTemplate(), 140);
    frames(30); // the rifle rises and the first shot's fire-rate window passes
    look().lookTowards(dino->child(0)->position());
    frames(2);
    fire();
    EXPECT_EQ(gun().gunState, kCoolingDown);
    EXPECT_EQ(liveBullets(), 1);
    frames(1);

    // The prediction found the dinosaur: the view goes to the action camera at half speed.
    EXPECT_TRUE(actionCamera().InAction);
    EXPECT_TRUE(manager().bulletMoving);
    EXPECT_FALSE(manager().pauseButton->get<Button>()->enabled());
    EXPECT_FALSE(viewCamera().enabled());
    EXPECT_TRUE(named("ActionCamera")->get<Camera>()->enabled());
    EXPECT_LT(engine.time.timeScale(), 0.6f);

    const DianosurMoving& struck = *dino->get<DianosurMoving>();
    ASSERT_TRUE(framesUntil([&] { return struck.health < 100; }, 600));
    EXPECT_FLOAT_EQ(struck.health, 50); // the bullet's damage, once
    EXPECT_TRUE(logged("Target Detected in Action Preset"));
    EXPECT_FALSE(logged("Missed"));
    EXPECT_TRUE(hud().hitted);
    EXPECT_FLOAT_EQ(engine.time.timeScale(), 1.0f); // normal speed at once on impact
    frames(1);
    EXPECT_EQ(liveBullets(), 0); // a dinosaur hit removes its bullet

    // The camera holds on the impact for 2 real seconds, then the player's cameras return.
    frames(100);
    EXPECT_FALSE(viewCamera().enabled());
    ASSERT_TRUE(framesUntil([&] { return viewCamera().enabled(); }, 60));
    EXPECT_FALSE(named("ActionCamera")->get<Camera>()->enabled());

    // The bolt reports the shot: controls unlocked, no life lost, hit flag consumed.
    ASSERT_TRUE(framesUntil([&] { return !manager().bulletMoving; }, 300));
    EXPECT_EQ(hud().totalLifes, 3);
    EXPECT_FALSE(hud().hitted);
    EXPECT_TRUE(manager().pauseButton->get<Button>()->enabled());
    EXPECT_EQ(gun().gunState, kReady);
    EXPECT_EQ(gun().AmmoIn, 1);
}

TEST_F(FullShotTest, AShotAtEmptySkyCostsALifeAfterTheBolt) {
    frames(30);
    look().aimAt(0, 40);
    frames(2);
    fire();
    frames(5);
    EXPECT_FALSE(actionCamera().InAction);
    EXPECT_TRUE(viewCamera().enabled());
    EXPECT_FLOAT_EQ(engine.time.timeScale(), 1.0f);
    EXPECT_EQ(hud().totalLifes, 3); // not before the bolt
    ASSERT_TRUE(framesUntil([&] { return gun().gunState == kBolting; }, 120));
    ASSERT_TRUE(framesUntil([&] { return hud().totalLifes == 2; }, 120));
    EXPECT_EQ(gun().gunState, kReady);
}

TEST_F(FullShotTest, FireIsRefusedDuringTheCycleAndWithoutLives) {
    frames(30);
    look().aimAt(0, 40);
    fire();
    const float firstShot = gun().timefire;
    gun().Zooming = true;
    frames(6); // 0.1 s later: inside the fire rate and the cool-down
    fire();
    EXPECT_FLOAT_EQ(gun().timefire, firstShot);
    EXPECT_FALSE(gun().Zooming) << "a refused press still lowers the scope";
    ASSERT_TRUE(framesUntil([&] { return gun().gunState == kBolting; }, 120));
    fire();
    EXPECT_FLOAT_EQ(gun().timefire, firstShot);
    ASSERT_TRUE(framesUntil([&] { return gun().gunState == kReady && gun().AmmoIn == 1; }, 200));

    hud().totalLifes = 0;
    fire();
    EXPECT_FLOAT_EQ(gun().timefire, firstShot);
    Object& line = *hud().shootText;
    EXPECT_TRUE(line.activeSelf());
    EXPECT_EQ(line.get<Text>()->text, "No Bullets");
    EXPECT_EQ(line.get<Text>()->color, Vec4(1, 0, 0, 1));
}

// Whatever the camera made of the flight, a strike on a live dinosaur is a hit: delivered at the
// strike, recorded for the shot, and settled after the bolt without a life lost.
struct StrikeCase {
    const char* name;
    float metres;       // where the dinosaur stands when it is aimed at
    bool stepsIntoPath; // it stands aside at launch and steps into the line as the bullet flies
    bool withoutPreset; // the action camera lists no preset: no ride at all
};

TEST_F(FullShotTest, AStrikeIsAHitWhetherOrNotTheCameraForesawIt) {
    const StrikeCase cases[] = {
        {"foreseen at launch", 140, false, false},
        {"met only in flight (a led shot)", 140, true, false},
        {"point blank, found by the first ray", 30, false, false},
        {"no camera preset", 140, false, true},
    };
    for (const StrikeCase& c : cases) {
        SCOPED_TRACE(c.name);
        enter(1);
        logLines.clear();
        if (c.withoutPreset) actionCamera().ActionPresets.clear();
        Object* dino = dinosaurAhead(dinoTemplate(), c.metres);
        const auto& struck = *dino->get<DianosurMoving>();
        frames(30);
        look().lookTowards(dino->child(0)->position());
        frames(2);
        const Vec3 inLine = dino->position();
        if (c.stepsIntoPath) dino->setPosition(inLine + Vec3(25, 0, 0));
        fire();
        frames(1);
        if (c.stepsIntoPath) {
            EXPECT_FALSE(logged("Target Detected in Action Preset"));
            dino->setPosition(inLine);
        }
        ASSERT_TRUE(framesUntil([&] { return struck.health < 100; }, 600));
        EXPECT_FLOAT_EQ(struck.health, 50);
        EXPECT_TRUE(hud().hitted);
        EXPECT_TRUE(hud().shot.struck);
        EXPECT_EQ(hud().shot.dinosaur.get(), dino);
        ASSERT_TRUE(hud().shot.receiver);
        EXPECT_EQ(&hud().shot.receiver->root(), dino);
        EXPECT_FALSE(logged("Missed"));
        ASSERT_TRUE(framesUntil([&] { return gun().gunState == kReady && gun().AmmoIn == 1; }, 600));
        EXPECT_TRUE(hud().shot.settled);
        EXPECT_EQ(hud().totalLifes, 3);
        EXPECT_TRUE(framesUntil([&] { return viewCamera().enabled(); }, 200)) << "the view comes back";
    }
}

TEST_F(FullShotTest, AFallenDinosaurIsNoHitAndTakesNoMoreDamage) {
    Object* dino = dinosaurAhead(dinoTemplate(), 140);
    auto& struck = *dino->get<DianosurMoving>();
    struck.health = 0;
    struck.dinoDead = true;
    frames(30);
    look().lookTowards(dino->child(0)->position());
    frames(2);
    fire();
    ASSERT_TRUE(framesUntil([&] { return gun().gunState == kBolting; }, 600));
    EXPECT_FLOAT_EQ(struck.health, 0);
    EXPECT_FALSE(hud().shot.struck);
    ASSERT_TRUE(framesUntil([&] { return gun().gunState == kReady && gun().AmmoIn == 1; }, 600));
    EXPECT_EQ(hud().totalLifes, 2);
}

// A ride in slow motion asked for in flight, then the app goes to the background: time stands
// under the pause panel (the bolt settles nothing there) and the shot goes on at resume.
TEST_F(FullShotTest, TheAppLeftDuringARideHoldsTheShotUntilPlayResumes) {
    Object* dino = dinosaurAhead(dinoTemplate(), 140);
    const auto& struck = *dino->get<DianosurMoving>();
    frames(30);
    look().lookTowards(dino->child(0)->position());
    frames(2);
    fire();
    frames(1);
    actionCamera().Slowmotion(0.1f, 10); // the ride eases toward a tenth of normal speed
    engine.notifyApplicationPause(true);
    frames(5 * 60);
    EXPECT_FLOAT_EQ(engine.time.timeScale(), 0);
    EXPECT_FLOAT_EQ(struck.health, 100);
    EXPECT_EQ(gun().gunState, kCoolingDown) << "nothing of the shot moves on under the pause";
    EXPECT_EQ(hud().totalLifes, 3);
    EXPECT_TRUE(actionCamera().InAction) << "the ride waits for the resume";
    engine.notifyApplicationPause(false);
    manager().pausePanel->setActive(false);
    ASSERT_TRUE(framesUntil([&] { return struck.health < 100; }, 900));
    ASSERT_TRUE(framesUntil([&] { return gun().gunState == kReady && gun().AmmoIn == 1; }, 900));
    EXPECT_EQ(hud().totalLifes, 3);
}

// Home in the middle of a ride: the menu runs at normal speed and the next Hunt with the initial
// physics step.
TEST_F(FullShotTest, HomeDuringARideLeavesNoSlowMotionBehind) {
    frames(30);
    actionCamera().SlowmotionNow(0.1f, 10);
    frames(3);
    manager().homeButtonClicked();
    frames(2);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    EXPECT_FLOAT_EQ(engine.time.timeScale(), 1);
    enter(1);
    frames(2);
    EXPECT_FLOAT_EQ(engine.time.fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(AS_ActionCamera::initialFixedTimeStep, 0.02f);
}

// Survive mode: the bullet itself stops a runner it strikes and marks the shot, with no preset
// delivery and even on a collider without a receiver.
class RunnerShotTest : public SceneTest {
  protected:
    void SetUp() override { enter(2); }
};

TEST_F(RunnerShotTest, ARunnerStruckAnywhereIsStoppedAndTheShotCountsAsAHit) {
    ASSERT_TRUE(framesUntil([&] { return !engine.findWithTag("Running").empty(); }, 600));
    frames(120); // into the open below the hill
    Object* runner = engine.findWithTag("Running").front();
    std::vector<AS_BulletHiter*> receivers;
    runner->getAllInChildren(receivers, true);
    for (AS_BulletHiter* receiver : receivers)
        engine.destroy(receiver); // the bullet side stops it by the root's tag alone
    // Led by its speed and held over for the drop: without receivers nothing homes the bullet.
    const Vec3 before = runner->child(0)->position();
    frames(1);
    const Vec3 body = runner->child(0)->position(), velocity = (body - before) * 60.0f;
    const float flight = glm::distance(body, viewCamera().object().position()) / 790 + 1.5f / 60;
    look().lookTowards(body + velocity * flight + Vec3(0, 4.905f * flight * flight, 0));
    controls().fireButtonClicked();
    ASSERT_TRUE(framesUntil([&] { return runner->get<DianosurMoving>()->hit; }, 300));
    EXPECT_TRUE(hud().hitted);
    ASSERT_TRUE(framesUntil([&] { return gun().gunState == kReady && gun().AmmoIn == 1; }, 600));
    EXPECT_EQ(hud().totalLifes, 3);
}

} // namespace
} // namespace qt::testing
