#include "platform/core/routine_scheduler.h"
#include "tests/platform/core/engine_fixture.h"

#include <gtest/gtest.h>

namespace qt::testing {
namespace {

class Waiter : public Behaviour {
    QT_COMPONENT(Waiter)
    int resumedAtFrame = -1;
    int steps = 0;
    Routine waitSeconds(float s) {
        co_await wait::seconds(s);
        resumedAtFrame = int(gameTime().frameCount());
    }
    Routine countForever() {
        for (;;) {
            ++steps;
            co_await wait::nextFrame();
        }
    }
    Routine nested() {
        ++steps;
        co_await child();
        steps += 10;
    }
    Routine child() {
        co_await wait::nextFrame();
        steps += 100;
    }
};

class RoutineTest : public EngineTest {
  protected:
    Waiter* waiter = engine.createObject("w")->add<Waiter>();
};

struct SecondsCase {
    float timeScale;
    float seconds;
    int expectedFrame; // -1: never
};

class SecondsWait : public RoutineTest, public ::testing::WithParamInterface<SecondsCase> {};

// Reached in frame 0; counting starts at the end of that frame.
TEST_P(SecondsWait, ResumesInFirstFrameWithScaledTimeElapsed) {
    const SecondsCase c = GetParam();
    engine.time.setTimeScale(c.timeScale);
    frames(1); // frame 0 runs before the wait is reached
    waiter->startRoutine(waiter->waitSeconds(c.seconds));
    frames(200);
    EXPECT_EQ(waiter->resumedAtFrame, c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(Routines, SecondsWait,
                         // Waits of 0.512 s keep the due times clear of frame boundaries.
                         ::testing::Values(SecondsCase{1.0f, 0.512f, 31},  // 31.7 frames of 1/60 s
                                           SecondsCase{0.3f, 0.512f, 103}, // stretched by the time scale
                                           SecondsCase{0.0f, 0.512f, -1},  // frozen at time scale 0
                                           SecondsCase{1.0f, 0.0f, 1},     // 0 waits one frame
                                           SecondsCase{1.0f, -1.0f, 1}));  // so does a negative wait

TEST_F(RoutineTest, FirstStepRunsInsideStartCall) {
    waiter->startRoutine(waiter->countForever());
    EXPECT_EQ(waiter->steps, 1);
    frames(3);
    EXPECT_EQ(waiter->steps, 4);
}

TEST_F(RoutineTest, AwaitedRoutineRunsAsAStepOfItsCaller) {
    waiter->startRoutine(waiter->nested());
    EXPECT_EQ(waiter->steps, 1);
    frames(1);
    EXPECT_EQ(waiter->steps, 111);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StartingTwiceGivesIndependentRuns) {
    waiter->startRoutine(waiter->countForever());
    waiter->startRoutine(waiter->countForever());
    frames(2);
    EXPECT_EQ(waiter->steps, 6);
}

TEST_F(RoutineTest, RoutineEndsWhenRunnerIsDeactivatedOrDestroyedButNotWhenDisabled) {
    waiter->startRoutine(waiter->countForever());
    waiter->setEnabled(false);
    frames(2);
    EXPECT_EQ(waiter->steps, 3); // a disabled behaviour's routines go on

    waiter->object().setActive(false);
    frames(2);
    EXPECT_EQ(waiter->steps, 3);
    EXPECT_EQ(engine.routines().runningCount(), 0u);

    waiter->object().setActive(true);
    waiter->setEnabled(true);
    waiter->startRoutine(waiter->countForever());
    engine.destroy(&waiter->object());
    frames(3);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, RoutineOnAnotherBehaviourEndsWithThatRunner) {
    Waiter* other = engine.createObject("other")->add<Waiter>();
    other->startRoutine(waiter->countForever()); // the code is waiter's, the runner is other
    engine.destroy(&other->object());
    frames(1);
    const int steps = waiter->steps;
    frames(3);
    EXPECT_EQ(waiter->steps, steps);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnRunnerStopsSafely) {
    struct SelfStopper : Behaviour {
        QT_COMPONENT(SelfStopper)
        int after = 0;
        Routine run() {
            co_await wait::nextFrame();
            object().setActive(false); // tears this very routine down once it suspends
            co_await wait::nextFrame();
            ++after;
        }
    };
    auto* s = engine.createObject("s")->add<SelfStopper>();
    s->startRoutine(s->run());
    frames(3);
    EXPECT_EQ(s->after, 0);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, UntilWaitsForItsCondition) {
    struct Gate : Behaviour {
        QT_COMPONENT(Gate)
        bool open = false;
        bool passed = false;
        Routine run() {
            co_await wait::until([this] { return open; });
            passed = true;
        }
    };
    auto* g = engine.createObject("g")->add<Gate>();
    g->startRoutine(g->run());
    frames(5);
    EXPECT_FALSE(g->passed);
    g->open = true;
    frames(1);
    EXPECT_TRUE(g->passed);
}

} // namespace
} // namespace qt::testing
