#include "platform/core/engine_system.h"
#include "platform/core/game_time.h"
#include "platform/core/prefs.h"
#include "platform/core/routine_scheduler.h"
#include "tests/platform/core/engine_fixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace qt::testing {
namespace {

// A system that writes its frame steps into the same list as the behaviours.
struct StepProbe : EngineSystem {
    std::vector<std::string>* events;
    explicit StepProbe(std::vector<std::string>* e) : events(e) {}
    void fixedStep(float) override { events->push_back("physics"); }
    void deliverCollisions() override { events->push_back("collisions"); }
    void animate(float) override { events->push_back("animate"); }
    void render() override { events->push_back("render"); }
};

class RoutineProbe : public Behaviour {
    QT_COMPONENT(RoutineProbe)
    std::vector<std::string>* events = nullptr;
    Routine nextThenEnd() {
        co_await wait::nextFrame();
        events->push_back("routine:next");
        co_await wait::endOfFrame();
        events->push_back("routine:endOfFrame");
    }
};

TEST_F(EngineTest, FrameStepsRunInContractOrder) {
    engine.adoptSystem(std::make_unique<StepProbe>(&events));
    Object* o = engine.createObject("o");
    auto* r = o->add<Recorder>();
    r->events = &events;
    r->label = "a";
    auto* rp = o->add<RoutineProbe>();
    rp->events = &events;
    rp->startRoutine(rp->nextThenEnd());
    events.clear();

    frames(1, 0.02); // exactly one fixed step
    frames(1, 0.02);
    // Started between frames, the routine's next frame is the first one.
    const std::vector<std::string> expected = {
        "a:start",      "a:fixed", "physics",    "collisions", "a:update",
        "routine:next", "animate", "a:late",     "render",     "routine:endOfFrame",
        "a:fixed",      "physics", "collisions", "a:update",   "animate",
        "a:late",       "render"};
    EXPECT_EQ(events, expected);
}

TEST_F(EngineTest, ObjectCreatedDuringUpdateStartsBeforeLateAndUpdatesNextFrame) {
    struct Spawner : Behaviour {
        QT_COMPONENT(Spawner)
        std::vector<std::string>* events = nullptr;
        bool done = false;
        void update() override {
            if (done) return;
            done = true;
            auto* r = object().engine().createObject("child")->add<Recorder>();
            r->events = events;
            r->label = "new";
        }
    };
    engine.createObject("s")->add<Spawner>()->events = &events;
    frames(1, 0.01); // no fixed step this frame
    // (awake and enable ran inside the creating call, before the recorder was wired)
    EXPECT_EQ(events, (std::vector<std::string>{"new:start", "new:late"}));
    events.clear();
    frames(1, 0.005);
    EXPECT_EQ(events, (std::vector<std::string>{"new:update", "new:late"}));
}

TEST_F(EngineTest, StartsRunInCreationOrder) {
    for (const char* name : {"first", "second", "third"}) {
        auto* r = engine.createObject(name)->add<Recorder>();
        r->events = &events;
        r->label = name;
    }
    events.clear();
    frames(1, 0.001);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 3),
              (std::vector<std::string>{"first:start", "second:start", "third:start"}));
}

struct FixedCase {
    float step;
    float timeScale;
    double frameSeconds;
    int frames;
    int expectedSteps;
};

class FixedStepCount : public EngineTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepCount, StepsFollowScaledTimeAndStepLength) {
    const FixedCase c = GetParam();
    auto* r = engine.createObject("o")->add<Recorder>();
    r->events = &events;
    engine.time.setFixedDeltaTime(c.step);
    engine.time.setTimeScale(c.timeScale);
    events.clear();
    frames(c.frames, c.frameSeconds);
    EXPECT_EQ(std::count(events.begin(), events.end(), ":fixed"), c.expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(Engine, FixedStepCount,
                         // 61 frames keep every total clear of a step boundary.
                         ::testing::Values(FixedCase{0.02f, 1.0f, 1.0 / 60, 61, 50},  // ~1 s of play
                                           FixedCase{0.01f, 1.0f, 1.0 / 60, 61, 101}, // shorter steps
                                           FixedCase{0.02f, 0.5f, 1.0 / 60, 61, 25},  // slow motion
                                           FixedCase{0.005f, 0.3f, 1.0 / 60, 61,
                                                     61}, // bullet time, scaled step
                                           FixedCase{0.02f, 0.0f, 1.0 / 60, 61, 0}, // paused
                                           FixedCase{0.02f, 1.0f, 1.0, 4, 66}));    // frames capped at 1/3 s

TEST_F(EngineTest, FixedStepSeesStepLengthAndStepTime) {
    struct Probe : Behaviour {
        QT_COMPONENT(Probe)
        std::vector<double> times;
        std::vector<float> deltas;
        void fixedUpdate() override {
            times.push_back(gameTime().time());
            deltas.push_back(gameTime().deltaTime());
        }
    };
    auto* p = engine.createObject("p")->add<Probe>();
    frames(1, 0.05); // two steps in one frame
    ASSERT_EQ(p->times.size(), 2u);
    EXPECT_NEAR(p->times[0], 0.02, 1e-6);
    EXPECT_NEAR(p->times[1], 0.04, 1e-6);
    EXPECT_FLOAT_EQ(p->deltas[0], 0.02f);
    EXPECT_NEAR(gameTime().time(), 0.05, 1e-6); // back to frame time outside
}

// The store is on disk by the time the app is paused (it may be killed in the background): an
// update of that same frame reads the file, before the end-of-frame save could have written it.
TEST_F(EngineTest, AppPauseIsDeliveredInInputStepAndFlushesPrefs) {
    struct FileReader : Behaviour {
        QT_COMPONENT(FileReader)
        std::string path, seen;
        void update() override {
            std::ifstream in(path);
            std::stringstream text;
            text << in.rdbuf();
            seen = text.str();
        }
    };
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qt_pause_flush_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "prefs.json").string();
    engine.prefs.open(file, &engine.log);
    auto* r = engine.createObject("o")->add<Recorder>();
    r->events = &events;
    r->label = "o";
    auto* reader = engine.createObject("reader")->add<FileReader>();
    reader->path = file;
    frames(1);
    engine.prefs.set("k", 1);
    events.clear();
    engine.notifyApplicationPause(true);
    EXPECT_TRUE(events.empty()); // queued until the next frame's input step
    frames(1);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "o:pause");
    EXPECT_FALSE(engine.prefs.dirty());
    EXPECT_NE(reader->seen.find("\"k\": 1"), std::string::npos)
        << "on disk in the pause frame: " << reader->seen;
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace qt::testing
