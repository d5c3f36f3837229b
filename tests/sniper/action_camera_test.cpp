// The bullet-time camera in a Hunt scene: the time scale it eases, the view it takes and gives
// back, how it moves, and the passing watch of a miss.
#include "dinosaurs/dianosur_moving.h"
#include "platform/core/game_time.h"
#include "platform/physics/primitive_colliders.h"
#include "scene_fixture.h"
#include "sniper/ap_bullet_follow_preset.h"
#include "sniper/as_bullet.h"
#include "sniper/as_bullet_hiter.h"

#include <functional>

namespace qt::testing {
namespace {

// Tests act on the camera of the loaded scene, either directly or through its bullet preset, and
// then run frames to see the time scale and the camera switches follow.
class ActionCameraTest : public SceneTest {
  protected:
    void SetUp() override {
        enter(1);
        frames(150); // past the first camera window
    }
    AP_BulletFollowPreset& preset() const { return *named("ActionCamera")->get<AP_BulletFollowPreset>(); }
    Camera& ownCamera() const { return *named("ActionCamera")->get<Camera>(); }
};

TEST_F(ActionCameraTest, ARequestHalvesTheGapToItsScaleEveryFrameAndScalesThePhysicsStep) {
    actionCamera().Slowmotion(0.1f, 10);
    // From 1 toward 0.1 the steps are (1 + 0.1) / 2 = 0.55, then 0.325, then 0.2125. The physics
    // step shrinks with it, from 0.02 s to 0.011 s after the first frame.
    for (const float expected : {0.55f, 0.325f, 0.2125f}) {
        frames(1);
        EXPECT_NEAR(engine.time.timeScale(), expected, 1e-5f);
        EXPECT_NEAR(engine.time.fixedDeltaTime(), 0.02f * expected, 1e-6f);
    }
}

struct HoldCase {
    const char* name;
    std::function<void()> hold, release; // release: back to play, or nothing
    float heldScale;
};

// No request of a bullet or the camera moves the time scale while play is held, nor once the game is
// over; a request still on when play resumes goes on from there.
TEST_F(ActionCameraTest, HeldPlayKeepsItsTimeScaleAndARideGoesOnAtResume) {
    const auto resume = [] { GameManager::instance->resumeButtonĆlicked(); };
    const HoldCase cases[] = {
        {"pause panel", [] { GameManager::instance->pauseButtonClicked(); }, resume, 0},
        {"app in the background", [this] { engine.notifyApplicationPause(true); },
         [this] { engine.notifyApplicationPause(false); }, 0},
        {"help window", [] { GameUI::instance->showingHelpWindow(); },
         [] { GameUI::instance->helpScreenClosed(); }, 0},
        {"revive hold", [] { GameManager::instance->gamePaused = true; }, resume, 1},
        {"game over", [] { GameUI::instance->showGameOver(); }, nullptr, 1},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        enter(1);
        frames(150);
        c.hold();
        frames(1);
        actionCamera().Slowmotion(0.1f, 10);
        actionCamera().SlowmotionNow(0.5f, 10);
        frames(120); // two real seconds under the hold
        EXPECT_FLOAT_EQ(engine.time.timeScale(), c.heldScale);
        EXPECT_FLOAT_EQ(engine.time.fixedDeltaTime(), 0.02f);
        if (!c.release) continue;
        c.release();
        frames(1);
        EXPECT_TRUE(actionCamera().timeSetByASK) << "the ride's request waited for the resume";
        EXPECT_LT(engine.time.timeScale(), 1.0f);
    }
}

TEST_F(ActionCameraTest, WithoutARequestRunningPlayIsBroughtBackTowardNormalSpeed) {
    engine.time.setTimeScale(0.2f);
    frames(1);
    // Half the gap from 0.2 to 1 is 0.4, which gives 0.6.
    EXPECT_FLOAT_EQ(engine.time.timeScale(), 0.6f);
    // With this flag set the camera leaves the time scale alone, so 0.2 is still there after two
    // frames.
    actionCamera().HaveAnotherTimeSytem = true;
    engine.time.setTimeScale(0.2f);
    frames(2);
    EXPECT_FLOAT_EQ(engine.time.timeScale(), 0.2f);
}

TEST_F(ActionCameraTest, DampingSetsHowMuchOfTheGapTheCameraClosesEachStep) {
    AS_ActionCamera& cam = actionCamera();
    Object& self = cam.object();
    // A damping of 10 would overshoot ten times, so the share is capped at the whole gap. At 0.1
    // the camera covers 1 m of the 10 m.
    for (const auto& [damping, fraction] : {std::pair{10.0f, 1.0f}, {0.1f, 0.1f}}) {
        const Vec3 start = self.position();
        cam.Damping = damping;
        cam.cameraPosition = start + Vec3(10, 0, 0);
        // Called by hand so that exactly one step is taken. The start is read anew for each case
        // because the first one has moved the camera.
        cam.fixedUpdate();
        EXPECT_NEAR(self.position().x - start.x, 10 * fraction, 1e-3f) << "damping " << damping;
    }
}

// A wall between the camera and what it watches pushes the camera to the near side, clear of
// the wall's face, with a free line to the target: high over the valley, walls of boxes 4 m thick.
struct WallCase {
    const char* what;
    std::vector<float> walls; // centres, metres from the look-at point toward the camera
};
class CameraWallTest : public ActionCameraTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(CameraWallTest, TheCameraStopsShortOfTheNearestWallWithAFreeLineToItsTarget) {
    AS_ActionCamera& cam = actionCamera();
    Object& self = cam.object();
    const Vec3 target{0, 400, 0};
    for (float at : GetParam().walls) {
        Object* wall = engine.createObject("Wall");
        wall->setPosition(target - Vec3(0, 0, at));
        wall->add<BoxCollider>(Vec3(20, 20, 4));
    }
    frames(1);
    cam.ActionBullet(10);
    cam.lookAtPosition = target;
    cam.CollisionEnabled = true;
    cam.Follow = false;
    cam.cameraPosition = target - Vec3(0, 0, 10);
    self.setPosition(cam.cameraPosition);
    self.lookAt(target);
    for (int i = 0; i < 3; ++i)
        cam.fixedUpdate();
    const float nearestFace = *std::min_element(GetParam().walls.begin(), GetParam().walls.end()) - 2;
    const float back = target.z - self.position().z;
    EXPECT_LE(back, nearestFace - cam.ColliderOffset + 1e-3f) << "the camera keeps clear of the wall";
    EXPECT_GT(back, 0.0f);
    physics::RaycastHit hit;
    EXPECT_FALSE(physics::raycast(self.position(), glm::normalize(target - self.position()),
                                  glm::distance(target, self.position()), hit))
        << "in the way: " << (hit.transform ? hit.transform->name : "");
}

INSTANTIATE_TEST_SUITE_P(Walls, CameraWallTest,
                         ::testing::Values(WallCase{"one wall between", {6}},
                                           WallCase{"the camera inside a rock", {10}},
                                           WallCase{"the nearer of two walls counts", {9, 5}}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(ActionCameraTest, TakingTheViewHoldsEveryOtherCameraOffAndRestoresThemOnClear) {
    AS_ActionCamera& cam = actionCamera();
    cam.ActionBullet(1);
    frames(1);
    EXPECT_TRUE(ownCamera().enabled());
    EXPECT_FALSE(viewCamera().enabled());
    EXPECT_TRUE(named("ActionSpotLight")->get<Light>()->enabled());
    viewCamera().setEnabled(true); // someone turns it on: held off again next frame
    frames(1);
    EXPECT_FALSE(viewCamera().enabled());
    frames(60); // the one-second window ends in real time
    EXPECT_TRUE(viewCamera().enabled());
    EXPECT_FALSE(ownCamera().enabled());
    EXPECT_FALSE(named("ActionSpotLight")->get<Light>()->enabled());
    EXPECT_FALSE(cam.InAction);
}

TEST_F(ActionCameraTest, WhenTheCamerasChangedDuringTheActionNoneIsRestored) {
    AS_ActionCamera& cam = actionCamera();
    cam.ActionBullet(10);
    frames(1);
    // A camera added after the view was taken means the cameras no longer match those noted at the
    // start. The clear then restores none, and the action camera stays on so that there is still a
    // picture.
    engine.createObject("ExtraCamera")->add<Camera>();
    cam.ClearTarget();
    EXPECT_FALSE(viewCamera().enabled());
    EXPECT_TRUE(ownCamera().enabled());
}

TEST_F(ActionCameraTest, TwoReceiversAtStartTakeTheViewOnceLockTwiceAndWatchTwice) {
    // A bullet made by hand flying off to the side: both watches see it pass.
    Object* dino = dinosaurAhead(*DinosaurSpawn::instance->dinoObject, 200);
    frames(1);
    auto* body = dino->child(0)->get<AS_BulletHiter>();
    auto* head = dino->child(1)->getInChildren<AS_BulletHiter>();
    ASSERT_TRUE(body && head);
    // The bullet flies sideways and upward, away from the dinosaur ahead, so neither watch can end
    // in a hit.
    Object* bullet = engine.instantiate(*named("Rifle")->get<Gun>()->Bullets,
                                        viewCamera().object().position(), lookRotation({1, 0.3f, 0}));
    AS_Bullet& b = *bullet->get<AS_Bullet>();
    preset().FirstDetected(b, *body, body->object().position());
    // Read after the first report, so a second taking of the view would show up as a changed time.
    const float takenAt = actionCamera().timeTemp;
    preset().FirstDetected(b, *head, head->object().position());
    EXPECT_FLOAT_EQ(actionCamera().timeTemp, takenAt) << "only the first report takes the view";
    EXPECT_TRUE(manager().bulletMoving);
    ASSERT_TRUE(framesUntil([&] { return !actionCamera().InAction; }, 120));
    int crossed = 0, passed = 0;
    for (const std::string& line : logLines) {
        // The crossing line carries more text after this start, so only its beginning is compared,
        // while the destroy line below must match completely. Each match adds 1.
        crossed += line.rfind("Bullet crossed Pre", 0) == 0;
        passed += line == "Onbullet Destroy Passed";
    }
    EXPECT_EQ(crossed, 2);
    EXPECT_EQ(passed, 2) << "both watches end the missed shot; the second finds the camera cleared";
    EXPECT_TRUE(viewCamera().enabled());
}

// The bullet delivers a strike (full_shot_test); the preset only decides what the camera shows, and
// calls the strike a miss only when the bullet struck nothing alive.
TEST_F(ActionCameraTest, AStrikeTheCameraDidNotSeeComingIsShownBriefly) {
    Object* dino = dinosaurAhead(*DinosaurSpawn::instance->dinoObject, 200);
    frames(1);
    auto* body = dino->child(0)->get<AS_BulletHiter>();
    for (const bool struckDinosaur : {false, true}) {
        SCOPED_TRACE(struckDinosaur ? "a dinosaur struck" : "nothing alive struck");
        logLines.clear();
        Object* bullet = engine.instantiate(*named("Rifle")->get<Gun>()->Bullets,
                                            viewCamera().object().position(), Quat(1, 0, 0, 0));
        AS_Bullet& b = *bullet->get<AS_Bullet>();
        b.struckDinosaur = struckDinosaur;
        preset().Shoot(*bullet);
        preset().TargetDetected(b, *body, body->object().position());
        preset().TargetHited(b, *body, body->object().position());
        EXPECT_EQ(logged("Missed"), !struckDinosaur);
        EXPECT_FLOAT_EQ(dino->get<DianosurMoving>()->health, 100) << "the camera delivers nothing";
        frames(2);
        EXPECT_TRUE(viewCamera().enabled()) << "the window of 0 s is over by the next frame";
        engine.destroy(bullet);
        frames(1);
    }
}

} // namespace
} // namespace qt::testing
