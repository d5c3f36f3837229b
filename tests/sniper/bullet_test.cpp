// The bullet in a bare physics world: what its rays find, in which order it tells the shot's
// preset and the receivers, which tags it passes or ends on, and how it steers.
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/prefs.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigid_body.h"
#include "sniper/as_action_camera.h"
#include "sniper/as_action_preset.h"
#include "sniper/as_bullet.h"
#include "sniper/as_bullet_hiter.h"
#include "sniper/flight_path.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qt::testing {
namespace {

// Writes down every call a bullet makes into its preset, with the receiver's object name.
class RecordingPreset : public AS_ActionPreset {
    QT_COMPONENT(RecordingPreset)
    std::vector<std::string> calls;
    // None of these overrides calls the base class, so a recorded shot moves no camera and changes
    // no time scale. The list keeps the calls in the order the bullet made them.
    void FirstDetected(AS_Bullet&, AS_BulletHiter& r, const Vec3&) override { note("FirstDetected", r); }
    void TargetDetected(AS_Bullet&, AS_BulletHiter& r, const Vec3&) override { note("TargetDetected", r); }
    void TargetHited(AS_Bullet&, AS_BulletHiter& r, const Vec3&) override { note("TargetHited", r); }
    void OnBulletDestroy() override { calls.push_back("OnBulletDestroy"); }

  private:
    // Gives entries such as "FirstDetected Front", which lets a test compare order and receiver in
    // one list.
    void note(const char* what, AS_BulletHiter& r) {
        calls.push_back(std::string(what) + " " + r.object().name);
    }
};

// Counts the impacts a receiver is told of.
class CountingReceiver : public Hit_Normal {
    QT_COMPONENT(CountingReceiver)
    int hits = 0;
    // Passes the impact on after counting it, so the receiver still behaves as a Hit_Normal.
    void OnHit(const physics::RaycastHit& hit, AS_Bullet& bullet) override {
        ++hits;
        Hit_Normal::OnHit(hit, bullet);
    }
};

// Each test builds its own small world of boxes along the z axis and fires a copy of the bullet
// template through it, one physics step per frame.
class BulletTest : public ::testing::Test {
  protected:
    Engine engine;
    // Has to come after the engine, because members are built in the order they are declared and
    // this one calls into it.
    PhysicsSystem& physics = engine.addSystem<PhysicsSystem>();
    Object* bulletTemplate = nullptr;
    Object* presetHolder = nullptr;
    Object* impactEffect = nullptr;

    BulletTest() {
        engine.prefs.open("", &engine.log);
        bulletTemplate = engine.createTemplate("Bullet");
        // Gravity is off so that bullets fly straight along z and the boxes can sit at height 0.
        // The one test about falling turns it on for its own template.
        bulletTemplate->add<RigidBody>()->setUseGravity(false);
        bulletTemplate->add<AS_Bullet>();
        impactEffect = engine.createTemplate("Impact");
        bulletTemplate->get<AS_Bullet>()->ParticleHit = impactEffect;
        presetHolder = engine.createObject("Preset");
        presetHolder->add<RecordingPreset>();
    }
    // The engine shuts down while the other members still exist.
    ~BulletTest() override { engine.shutdown(); }

    RecordingPreset& preset() const { return *presetHolder->get<RecordingPreset>(); }
    // One physics step per frame.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(engine.time.fixedDeltaTime());
    }
    // The position is the centre of the box. With the default size a box at z = 30 has its front
    // face at 29.5.
    Object* box(const std::string& name, const Vec3& at, const Vec3& size = Vec3(4, 4, 1)) {
        Object* o = engine.createObject(name);
        o->setPosition(at);
        o->add<BoxCollider>(size);
        return o;
    }
    // A box with a receiver reports detections and impacts. One without a receiver can still be
    // hit, but no receiver is told.
    Object* target(const std::string& name, const Vec3& at, const Vec3& size = Vec3(4, 4, 1)) {
        Object* o = box(name, at, size);
        o->add<CountingReceiver>();
        return o;
    }
    Object* named(const std::string& name) const { return engine.find(name); }
    // Fired from the origin along +z; `configure` runs before the bullet's first frame.
    template <class F> AS_Bullet& fire(F configure) {
        Object* copy = engine.instantiate(*bulletTemplate, Vec3(0), Quat(1, 0, 0, 0));
        AS_Bullet& b = *copy->get<AS_Bullet>();
        // Set on every copy, since the template is made without a preset.
        b.actionPreset = &preset();
        configure(b);
        return b;
    }
    AS_Bullet& fire() {
        return fire([](AS_Bullet&) {});
    }
    int impacts() const {
        int n = 0;
        for (Object* o : engine.objects())
            if (o->name == "Impact" && !engine.isTemplate(*o) && !o->destroyed()) ++n;
        return n;
    }
};

// Point blank is a strike like any other: the receiver is told. The camera was told of no target,
// so the preset hears only the end of the bullet.
TEST_F(BulletTest, ATargetWithinTheFirstRayIsHitAtStartAndToldWithoutThePreset) {
    Object* near = target("Near", {0, 0, 30});
    AS_Bullet& b = fire();
    steps(1);
    EXPECT_TRUE(b.firsthited);
    EXPECT_FALSE(b.hited);
    EXPECT_TRUE(b.destroyed);
    EXPECT_EQ(preset().calls, std::vector<std::string>{"OnBulletDestroy"});
    EXPECT_EQ(near->get<CountingReceiver>()->hits, 1);
    EXPECT_EQ(impacts(), 0) << "the receiver's own effect (none here) replaces the bullet's";
}

TEST_F(BulletTest, AReceiverStruckBeforeAnyDetectionIsToldWithoutThePreset) {
    // Out of the line at launch, so no look-ahead reports it; it moves in as the bullet flies.
    Object* late = target("Late", {10, 0, 150});
    AS_Bullet& b = fire([](AS_Bullet& b) { b.RunningRaylength = 2; }); // no look ahead in flight
    steps(2);
    late->setPosition({0, 0, 150});
    steps(30);
    EXPECT_TRUE(b.hited);
    EXPECT_FALSE(b.targetdetected);
    EXPECT_EQ(late->get<CountingReceiver>()->hits, 1);
    EXPECT_EQ(preset().calls, std::vector<std::string>{"OnBulletDestroy"});
}

TEST_F(BulletTest, TwoReceiversOnOneRayAreBothHitNearestFirstAfterOneDetection) {
    // The farther box is created first, so creation order cannot produce the expected result. The
    // boxes span 150.5 to 151.5 and 149.5 to 150.5, close enough for one running ray to cover
    // both.
    target("Back", {0, 0, 151});
    target("Front", {0, 0, 150});
    AS_Bullet& b = fire();
    steps(30);
    // Both receivers are detected early, but TargetDetected comes once for the batch, ahead of its
    // hits. The end of the bullet is reported after the last hit.
    const std::vector<std::string> expected = {"FirstDetected Front",  "FirstDetected Back",
                                               "TargetDetected Front", "TargetHited Front",
                                               "TargetHited Back",     "OnBulletDestroy"};
    EXPECT_EQ(preset().calls, expected);
    EXPECT_EQ(b.hitcount, 2) << "the whole batch is processed even with DestroyWhenHit";
    EXPECT_EQ(named("Front")->get<CountingReceiver>()->hits, 1);
    EXPECT_EQ(named("Back")->get<CountingReceiver>()->hits, 1);
}

TEST_F(BulletTest, AColliderIsHitOnceEvenWhenLaterRaysCoverItAgain) {
    // At 20 m/s the rays, never shorter than 2 m, overlap by 1.6 m from one step to the next.
    Object* wall = target("Wall", {0, 0, 10});
    AS_Bullet& b = fire([](AS_Bullet& b) {
        b.MuzzleVelocity = 20;
        // A first ray of 2 m ends well before the wall at 9.5 m, so the wall is left for the
        // running rays.
        b.FirstRaylength = 2;
        // The bullet has to outlive its hit, or no later ray would reach the wall again. 40 steps
        // of 0.4 m take it 16 m, beyond the back of the wall.
        b.DestroyWhenHit = false;
    });
    steps(40);
    EXPECT_EQ(b.hitcount, 1);
    EXPECT_EQ(wall->get<CountingReceiver>()->hits, 1);
    ASSERT_EQ(b.hittedList.size(), 1u);
}

TEST_F(BulletTest, PlayerTaggedCollidersAreInvisibleAndSceneryEndsTheBullet) {
    box("Rig", {0, 0, 80})->tag = "Player";
    box("Post", {0, 0, 90});
    box("Rock", {0, 0, 110})->tag = "scene";
    box("Beyond", {0, 0, 130});
    // With DestroyWhenHit off the post does not stop the bullet, so its end can only come from the
    // "scene" tag on the rock. The box beyond would raise the count to 3 if the bullet went on.
    AS_Bullet& b = fire([](AS_Bullet& b) { b.DestroyWhenHit = false; });
    steps(12);
    EXPECT_EQ(b.hitcount, 2) << "the post and the rock, not the rig";
    EXPECT_TRUE(b.destroyed);
    for (const Handle<Collider>& c : b.hittedList)
        EXPECT_NE(c->object().name, "Rig");
    EXPECT_EQ(b.hittedList.back()->object().name, "Rock");
}

TEST_F(BulletTest, WindAddsItsAccelerationEveryStep) {
    AS_Bullet& b = fire([](AS_Bullet& b) { b.WindSpeed = {1, 0, 0}; });
    // Two steps take the bullet past its start, so the difference measured next holds only the
    // wind: 1 m/s² over 0.02 s is 0.02 m/s.
    steps(2);
    const float before = b.object().get<RigidBody>()->velocity().x;
    steps(1);
    EXPECT_NEAR(b.object().get<RigidBody>()->velocity().x - before, 0.02f, 1e-5f);
}

TEST_F(BulletTest, AtStandstillTheRunningRayStillCoversTwoMetres) {
    AS_Bullet& b = fire([](AS_Bullet& b) { b.MuzzleVelocity = 0; });
    steps(3);
    EXPECT_FLOAT_EQ(b.runningmMagnitude, 0.2f);
    // Placed only after the bullet has started and come to rest at the origin. The box spans z =
    // -1.75 to -1.25, so a ray as short as the 0.2 above would not reach it.
    box("Behind", {0, 0, -1.5f}, {4, 4, 0.5f});
    steps(1);
    EXPECT_EQ(b.hitcount, 1) << "the ray reaches two metres back";
}

TEST_F(BulletTest, UnderGravityThePredictionLocksOntoTheReceiverItWillHit) {
    // Changed on the template before firing, so the copy already falls in its first step.
    bulletTemplate->get<RigidBody>()->setUseGravity(true);
    // The bullet drops about 1.26 m over 400 m: a target that low is found only along the arc.
    Object* low = target("Low", {0, -1.26f, 400}, {4, 1, 1});
    AS_Bullet& b = fire();
    steps(1);
    // After a single step the bullet is still far from the target, so the lock comes from the
    // predicted path and not from contact.
    EXPECT_EQ(b.targetLocked.get(), low);
    ASSERT_FALSE(preset().calls.empty());
    EXPECT_EQ(preset().calls.front(), "FirstDetected Low");
    steps(40);
    EXPECT_EQ(low->get<CountingReceiver>()->hits, 1) << "homing brings it down onto the predicted point";
}

// The prediction tests its arc a metre a ray, in stretches of rays: a target that only one ray of
// the arc meets is predicted (the preset told, the bullet homing on it) wherever that ray lies, up
// to the last. Within the first ray's reach the first ray strikes it instead.
TEST_F(BulletTest, ATargetOnAnyOneStepOfThePredictedArcIsPredicted) {
    bulletTemplate->get<RigidBody>()->setUseGravity(true);
    const AS_Bullet& defaults = *bulletTemplate->get<AS_Bullet>();
    const float speed = defaults.MuzzleVelocity;
    std::vector<Vec3> arc;
    predictFlight(Vec3(0), {0, 0, speed}, physics::gravity(), Vec3(0), 1 / speed,
                  int(defaults.DetectorLength), arc);
    const int last = int(arc.size()) - 2;
    for (const int ray : {0, 1, 62, 63, 64, 65, 126, 127, 128, last}) {
        SCOPED_TRACE("target on ray " + std::to_string(ray));
        Object* t = target("T", (arc[size_t(ray)] + arc[size_t(ray) + 1]) * 0.5f, Vec3(0.3f));
        preset().calls.clear();
        AS_Bullet& b = fire();
        engine.runFrame(0); // its start alone, before a step's ray ahead takes over from the lock
        const bool withinFirstRay = float(ray) < defaults.FirstRaylength;
        EXPECT_EQ(b.firsthited, withinFirstRay);
        EXPECT_EQ(b.targetLocked.get(), withinFirstRay ? nullptr : t);
        EXPECT_EQ(!preset().calls.empty() && preset().calls.front() == "FirstDetected T", !withinFirstRay);
        engine.destroy(&b.object());
        engine.destroy(t);
        steps(1);
    }
}

// The predicted arc is the arc the bullet flies: a flat target half a metre tall, a kilometre out,
// put where a bullet without homing actually passed, is what the prediction of the next shot locks
// onto, and the homing bullet strikes it.
TEST_F(BulletTest, ThePredictionLocksWhereAnUnhomedBulletActuallyFlies) {
    bulletTemplate->get<RigidBody>()->setUseGravity(true);
    constexpr float kRange = 1000;
    AS_Bullet& unhomed = fire([](AS_Bullet& b) { b.Homing = false; });
    Vec3 before = unhomed.object().position();
    float passedAt = NAN; // the height at which it crossed the range
    for (int i = 0; i < 150 && std::isnan(passedAt); ++i) {
        steps(1);
        const Vec3 now = unhomed.object().position();
        if (now.z >= kRange) passedAt = glm::mix(before.y, now.y, (kRange - before.z) / (now.z - before.z));
        before = now;
    }
    ASSERT_FALSE(std::isnan(passedAt));
    ASSERT_LT(passedAt, -5.0f) << "it dropped metres, far more than the target is tall";
    engine.destroy(&unhomed.object());
    steps(1);

    Object* flat = target("Flat", {0, passedAt, kRange}, {4, 0.5f, 1});
    AS_Bullet& b = fire();
    engine.runFrame(0); // its start: the prediction
    EXPECT_EQ(b.targetLocked.get(), flat);
    ASSERT_FALSE(preset().calls.empty());
    EXPECT_EQ(preset().calls.front(), "FirstDetected Flat");
    steps(100);
    EXPECT_EQ(flat->get<CountingReceiver>()->hits, 1);
}

} // namespace
} // namespace qt::testing
