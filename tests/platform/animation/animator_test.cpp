/*
 * Steps an engine with one animated object through frames of fixed length and checks what the
 * Animator leaves behind: the object's position, the poses of its segments, the current state and
 * the logged errors. The clips are built in code from a few keys, so the expected values can be
 * worked out by hand. A test sets a parameter or a trigger, runs some frames and then reads the
 * result. The fixture gives each of its tests a new engine, object tree and controller; the last
 * test works on a clip alone, without an engine.
 */
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

using Mode = AnimatorCondition::Mode;
// Real seconds per frame. The 0.2 s blends below span two of these, so one frame lands exactly
// halfway.
constexpr float kFrame = 0.1f;

// The leg swings from +legAngle to -legAngle at half the length and back, so a loop joins without
// a jump. The root moves evenly, which gives a constant speed of metresPerCycle / length: 1.5 m/s
// for the walk, 2.0 / 0.5 = 4 m/s for the run.
std::shared_ptr<AnimationClip> gait(const std::string& name, float length, float metresPerCycle,
                                    float legAngle) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->track("Leg")
        .rotation.key(0, angleAxis(legAngle, {1, 0, 0}))
        .key(length / 2, angleAxis(-legAngle, {1, 0, 0}))
        .key(length, angleAxis(legAngle, {1, 0, 0}));
    clip->rootMotion.key(0, {0, 0, 0}).key(length, {0, 0, metresPerCycle});
    return clip;
}

// A dinosaur-like controller: "State" picks walk (1), run (3) or a fall (5)
// that plays once.
std::shared_ptr<AnimatorController> dinoController() {
    auto c = std::make_shared<AnimatorController>();
    c->addParameter("State", AnimatorParameter::Type::Int, 1);
    c->addParameter("Attack", AnimatorParameter::Type::Bool);
    c->addParameter("Roar", AnimatorParameter::Type::Trigger);
    c->addState("Walk", gait("Walk", 1.0f, 1.5f, 20));
    c->addState("Run", gait("Run", 0.5f, 2.0f, 40));
    auto fall = std::make_shared<AnimationClip>();
    fall->name = "Fall";
    fall->length = 0.5f;
    // Only the foot is keyed, which lets a test see what happens to segments a clip leaves out.
    fall->track("Foot").position.key(0, {0, 0, 0}).key(0.5f, {0, -1, 0});
    c->addState("Fall", fall, false);
    c->addState("Roar", gait("Roar", 1.0f, 0, 0), false);
    c->addTransition("Run", "Walk", 0.2f).when("State", Mode::Equals, 1);
    // The empty source name lets this start from more than one state: the tests take it from Walk
    // and also from Fall.
    c->addTransition("", "Run", 0.2f).when("State", Mode::Equals, 3);
    c->addTransition("", "Fall", 0).when("State", Mode::Equals, 5);
    c->addTransition("Walk", "Roar", 0).when("Roar", Mode::If);
    // No condition, only an exit time: Roar does not loop, so it reaches 1.0 after its one second
    // and goes back to Walk.
    c->addTransition("Roar", "Walk", 0).exitAt(1.0f);
    return c;
}

// Records what the animator reports and answers with take: true keeps the object where it is,
// false leaves the move to the engine.
class TakesRootMotion : public Behaviour {
    QT_COMPONENT(TakesRootMotion)
    bool take = true;
    int calls = 0;
    Vec3 received{0, 0, 0};
    bool onRootMotion(const Vec3& delta, const Quat&) override {
        ++calls;
        received = delta;
        return take;
    }
};

class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() {
        engine.addSystem<AnimationSystem>();
        dino = engine.createObject("Dino");
        // The inner call runs first, giving Dino > Body > Leg > Foot. The clips name "Leg" and
        // "Foot" directly, so tracks have to find segments below the first level.
        leg = engine.createObject("Leg", engine.createObject("Body", dino));
        foot = engine.createObject("Foot", leg);
        // A rest height that differs from both of the Fall clip's keys, 0 and -1.
        foot->setLocalPosition({0, -0.5f, 0});
        animator = dino->add<Animator>();
        animator->controller = dinoController();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(kFrame);
    }

    Engine engine;
    Object* dino = nullptr;
    Object* leg = nullptr;
    Object* foot = nullptr;
    Animator* animator = nullptr;
};

// The walk covers 1.5 m/s * 0.1 s = 0.15 m a frame, multiplied by the time scale and the
// animator's speed: 0.15 * 0.2 = 0.03 in bullet time. The cases share one animator whose clip runs
// on between them, which is harmless because the speed is the same at any point of the cycle.
TEST_F(AnimatorTest, RootMotionMovesTheObjectAlongItsFacingInScaledTime) {
    struct Case {
        const char* name;
        float yaw, timeScale, speed;
        Vec3 perFrame;
    };
    const Case cases[] = {
        {"walk ahead", 0, 1, 1, {0, 0, 0.15f}},
        {"walk facing +x", 90, 1, 1, {0.15f, 0, 0}},
        {"bullet time", 0, 0.2f, 1, {0, 0, 0.03f}},
        {"paused", 0, 0, 1, {0, 0, 0}},
        {"animator at double speed", 0, 1, 2, {0, 0, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dino->setPosition({0, 0, 0});
        dino->setEulerAngles({0, c.yaw, 0});
        engine.time.setTimeScale(c.timeScale);
        animator->speed = c.speed;
        frames(1);
        const Vec3 moved = dino->position();
        EXPECT_NEAR(moved.x, c.perFrame.x, 1e-4);
        EXPECT_NEAR(moved.z, c.perFrame.z, 1e-4);
        // For the yaw of 90 degrees this expects 0, so deltaPosition is already turned into the
        // world's axes.
        EXPECT_NEAR(animator->deltaPosition().z, c.perFrame.z, 1e-4);
    }
}

TEST_F(AnimatorTest, ABehaviourThatTakesRootMotionKeepsTheEngineFromApplyingIt) {
    auto* taker = dino->add<TakesRootMotion>();
    frames(2);
    EXPECT_EQ(taker->calls, 2);
    EXPECT_NEAR(taker->received.z, 0.15f, 1e-4);
    EXPECT_EQ(dino->position(), Vec3(0, 0, 0));

    taker->take = false; // heard but not taken: the engine moves the object
    frames(1);
    EXPECT_NEAR(dino->position().z, 0.15f, 1e-4);

    engine.time.setTimeScale(0); // still told every frame, with no displacement
    frames(1);
    // Two frames taken, one declined and one paused: one call each.
    EXPECT_EQ(taker->calls, 4);
    EXPECT_EQ(taker->received, Vec3(0, 0, 0));
}

TEST_F(AnimatorTest, AParameterChangeBlendsIntoTheNewStateOverTheTransition) {
    frames(1);
    EXPECT_EQ(animator->currentState(), "Walk");
    animator->setInteger("State", 3);
    EXPECT_EQ(animator->getInteger("State"), 3);
    frames(1); // halfway through the 0.2 s blend
    EXPECT_TRUE(animator->isInTransition());
    EXPECT_EQ(animator->nextState(), "Run");
    // Half the walk's 1.5 m/s and half the run's 4 m/s.
    EXPECT_NEAR(animator->deltaPosition().z, 0.5f * 0.15f + 0.5f * 0.4f, 1e-4);
    // The leg at the blend of both clips' samples (walk at 0.2 s, run at 0.1 s).
    const Quat walkLeg = slerp(angleAxis(20, {1, 0, 0}), angleAxis(-20, {1, 0, 0}), 0.4f);
    // Both slerps use 0.4: 0.2 s of the walk's 0.5 s half swing and 0.1 s of the run's 0.25 s. The
    // leg is then at 20 - 40 * 0.4 = 4 degrees in the walk and 8 in the run, so the even blend is
    // 6.
    const Quat runLeg = slerp(angleAxis(40, {1, 0, 0}), angleAxis(-40, {1, 0, 0}), 0.4f);
    EXPECT_NEAR(angleBetween(leg->localRotation(), slerp(walkLeg, runLeg, 0.5f)), 0, 0.05f);

    frames(1);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_EQ(animator->currentState(), "Run");
    // The first whole frame after the blend: the run alone, 4 m/s * 0.1 s.
    frames(1);
    EXPECT_NEAR(animator->deltaPosition().z, 0.4f, 1e-4);
}

TEST_F(AnimatorTest, ANonLoopingStatePlaysOnceAndHoldsItsEnd) {
    animator->setInteger("State", 5);
    frames(1);
    EXPECT_EQ(animator->currentState(), "Fall");
    // The transition takes no time, so the frame that enters Fall also plays it: 0.1 s of 0.5 s.
    EXPECT_NEAR(animator->normalizedTime(), 0.2f, 1e-4);
    frames(10);
    // Eleven frames are more than twice the clip's length; the exact comparison shows the time is
    // clamped, not just close to the end.
    EXPECT_EQ(animator->normalizedTime(), 1.0f);
    EXPECT_NEAR(foot->localPosition().y, -1.0f, 1e-4);
    EXPECT_EQ(leg->localRotation(), Quat(1, 0, 0, 0)) << "segments the clip does not key rest";
}

TEST_F(AnimatorTest, TriggersAreUsedUpAndExitTimesReturnToTheLoop) {
    animator->setTrigger("Roar");
    frames(1);
    EXPECT_EQ(animator->currentState(), "Roar");
    EXPECT_FALSE(animator->getBool("Roar"));
    frames(12); // the roar plays through; its exit time sends it back
    EXPECT_EQ(animator->currentState(), "Walk");
    frames(3);
    EXPECT_EQ(animator->currentState(), "Walk") << "the used trigger does not fire again";
}

TEST_F(AnimatorTest, UnknownParametersAreReportedAndReadAsZero) {
    std::vector<std::string> errors;
    engine.log.setSink([&](bool error, const std::string& line) {
        if (error) errors.push_back(line);
    });
    animator->setInteger("Speed", 2);
    animator->setFloat("State", 2.5f); // wrong type
    EXPECT_EQ(animator->getInteger("Speed"), 0);
    EXPECT_FALSE(animator->hasParameter("Speed"));
    EXPECT_EQ(animator->getInteger("State"), 1);
    // One line for each setter, so asking for the unknown name through getInteger and hasParameter
    // adds none.
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(AnimatorTest, CopiesAnimateTheirOwnSegments) {
    // Set before copying and before any frame, so the copy falls only if it takes over the
    // parameter's value.
    animator->setInteger("State", 5);
    Object* copy = engine.instantiate(*dino);
    frames(6);
    Object* copiedFoot = copy->findChild("Body")->findChild("Leg")->findChild("Foot");
    EXPECT_NEAR(copiedFoot->localPosition().y, -1.0f, 1e-4);
    EXPECT_NEAR(foot->localPosition().y, -1.0f, 1e-4);
    copy->get<Animator>()->setInteger("State", 3);
    frames(3);
    EXPECT_EQ(copy->get<Animator>()->currentState(), "Run");
    EXPECT_EQ(animator->currentState(), "Fall");
}

TEST(AnimationClipTest, RootDisplacementCountsWholeCyclesOfALoop) {
    auto walk = gait("Walk", 1.0f, 1.5f, 0);
    // Crossing the loop's end adds 0.1 s before it and 0.1 s after it: 0.15 + 0.15. Subtracting
    // the two samples alone would give 0.15 - 1.35 = -1.2.
    EXPECT_NEAR(walk->rootDisplacement(0.9f, 1.1f, true).z, 0.3f, 1e-5);
    EXPECT_NEAR(walk->rootDisplacement(0.5f, 3.5f, true).z, 4.5f, 1e-5);
    EXPECT_NEAR(walk->rootDisplacement(0.9f, 1.1f, false).z, 0.15f, 1e-5)
        << "a clip that does not loop stops";
}

} // namespace
} // namespace qt
