#include "platform/core/game_time.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/ui.h"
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

// ---------------------------------------------------------------- waits reached inside a frame

enum class Hook { Awake, Start, Update, FixedUpdate, LateUpdate, Press };
enum class Kind {
    NextFrame,
    ZeroSeconds,
    NegativeSeconds,
    ZeroRealSeconds,
    Seconds,
    RealSeconds,
    EndOfFrame,
    Until
};

// Starts one wait from the callback it is told to, in frame kFrame, and notes when it resumes.
class WaitProbe : public Behaviour {
    QT_COMPONENT(WaitProbe)
    static constexpr int kFrame = 2;
    Hook hook = Hook::Update;
    Kind kind = Kind::NextFrame;
    int reachedAt = -1, resumedAt = -1;

    void awake() override { maybeStart(Hook::Awake); }
    void start() override { maybeStart(Hook::Start); }
    void update() override { maybeStart(Hook::Update); }
    void fixedUpdate() override { maybeStart(Hook::FixedUpdate); }
    void lateUpdate() override { maybeStart(Hook::LateUpdate); }
    void onPointerDown(const PointerEvent&) override { maybeStart(Hook::Press); }

  private:
    void maybeStart(Hook at) {
        if (at != hook || reachedAt >= 0 || int(gameTime().frameCount()) != kFrame) return;
        reachedAt = kFrame;
        startRoutine(waitOnce());
    }
    Routine waitOnce() {
        switch (kind) {
        case Kind::NextFrame:
            co_await wait::nextFrame();
            break;
        case Kind::ZeroSeconds:
            co_await wait::seconds(0);
            break;
        case Kind::NegativeSeconds:
            co_await wait::seconds(-1);
            break;
        case Kind::ZeroRealSeconds:
            co_await wait::realSeconds(0);
            break;
        case Kind::Seconds:
            co_await wait::seconds(0.11f);
            break;
        case Kind::RealSeconds:
            co_await wait::realSeconds(0.11f);
            break;
        case Kind::EndOfFrame:
            co_await wait::endOfFrame();
            break;
        case Kind::Until: {
            int polls = 0;
            co_await wait::until([&polls] { return ++polls > 1; }); // false when reached, true when polled
            break;
        }
        }
        resumedAt = int(gameTime().frameCount());
    }
};

struct WaitCase {
    Hook hook;
    Kind kind;
    int expectedFrame;
};

class WaitReachedInFrame : public EngineTest, public ::testing::WithParamInterface<WaitCase> {};

// Frame 2 at 60 frames per second: game time 0.05 s. Frame waits resume in frame 3; a 0.11 s
// wait counts from the end of frame 2 and is due at 0.16 s, frame 9; end of frame is frame 2.
TEST_P(WaitReachedInFrame, ResumesInTheFrameTheContractSays) {
    const WaitCase c = GetParam();
    // A full-screen widget under the press; the probe sits on it to receive the pointer event.
    Object* canvas = engine.createObject("Canvas");
    canvas->add<Canvas>();
    Object* pad = engine.createObject("Pad", canvas);
    auto* rt = pad->add<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    pad->add<Image>();
    WaitProbe* probe = nullptr;
    auto configure = [&](WaitProbe* p) {
        p->hook = c.hook;
        p->kind = c.kind;
    };
    if (c.hook == Hook::Awake || c.hook == Hook::Start) {
        // Created during the update of frame 2, so its awake and start run in that frame.
        struct Spawner : Behaviour {
            QT_COMPONENT(Spawner)
            std::function<void(WaitProbe*)> made;
            void update() override {
                if (gameTime().frameCount() != WaitProbe::kFrame) return;
                Object* o = qt::engine().createObject("probe");
                o->setActive(false); // configured before its awake runs
                made(o->add<WaitProbe>());
                o->setActive(true);
            }
        };
        auto* spawner = engine.createObject("spawner")->add<Spawner>();
        spawner->made = [&](WaitProbe* p) {
            configure(p);
            probe = p;
        };
    } else {
        probe = pad->add<WaitProbe>();
        configure(probe);
    }
    engine.onCollectInput = [this] {
        if (engine.time.frameCount() == WaitProbe::kFrame)
            engine.input.feedTouch(1, TouchPhase::Began, {640, 360});
    };
    frames(20);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->reachedAt, WaitProbe::kFrame);
    EXPECT_EQ(probe->resumedAt, c.expectedFrame);
}

std::vector<WaitCase> everyHookAndKind() {
    std::vector<WaitCase> cases;
    for (Hook h :
         {Hook::Awake, Hook::Start, Hook::Update, Hook::FixedUpdate, Hook::LateUpdate, Hook::Press}) {
        cases.push_back({h, Kind::NextFrame, 3});
        cases.push_back({h, Kind::ZeroSeconds, 3});
        cases.push_back({h, Kind::NegativeSeconds, 3});
        cases.push_back({h, Kind::ZeroRealSeconds, 3});
        cases.push_back({h, Kind::Seconds, 9});
        cases.push_back({h, Kind::RealSeconds, 9});
        cases.push_back({h, Kind::EndOfFrame, 2});
        cases.push_back({h, Kind::Until, 3});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Routines, WaitReachedInFrame, ::testing::ValuesIn(everyHookAndKind()));

struct RealCase {
    float timeScale;
    int expectedFrame;
};
// Notes the frame in which a real-time wait of `seconds` ends.
struct RealWaiter : Behaviour {
    QT_COMPONENT(RealWaiter)
    float seconds = 0;
    int resumedAt = -1;
    Routine run() {
        co_await wait::realSeconds(seconds);
        resumedAt = int(gameTime().frameCount());
    }
};
class RealSecondsWait : public RoutineTest, public ::testing::WithParamInterface<RealCase> {};

// Real time grows by the unscaled delta whatever the time scale, so the wait does not stretch.
TEST_P(RealSecondsWait, IgnoresTheTimeScale) {
    engine.time.setTimeScale(GetParam().timeScale);
    auto* w = engine.createObject("real")->add<RealWaiter>();
    w->seconds = 0.512f;
    frames(1);
    w->startRoutine(w->run());
    frames(100);
    EXPECT_EQ(w->resumedAt, GetParam().expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(Routines, RealSecondsWait,
                         ::testing::Values(RealCase{1.0f, 31}, RealCase{0.3f, 31}, RealCase{0.0f, 31},
                                           RealCase{4.0f, 31}));

// A long frame (clamped to 1/3 s) counts as 1/3 s of real time.
TEST_F(RoutineTest, RealSecondsCountTheClampedFrameDelta) {
    auto* w = engine.createObject("real")->add<RealWaiter>();
    w->seconds = 0.5f;
    w->startRoutine(w->run());
    frames(3, 2.0); // 1/3 s each: due after 0.5 s, in the second frame
    EXPECT_EQ(w->resumedAt, 1);
}

} // namespace
} // namespace qt::testing
