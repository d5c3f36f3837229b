#include "game/game_fixture.h"
#include "menu/frame_rate_counter.h"
#include "platform/core/game_time.h"
#include "platform/core/settings.h"
#include "platform/core/ui.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qt::testing {
namespace {

// The figures on the virtual clock: frames per second over each half second of real time and
// the longest frame in it, whatever the time scale says.
TEST(FrameRateCounterTest, FiguresOverEachHalfSecondOfRealTime) {
    struct Case {
        const char* name;
        std::vector<double> frames; // real seconds, in order; the last one completes the figure
        float timeScale;
        float framesPerSecond, worstFrameMs;
        const char* shown;
    };
    std::vector<double> steady60(30, 1.0 / 60), steady30(15, 1.0 / 30), hitch(20, 1.0 / 60);
    hitch.push_back(0.2);
    const Case cases[] = {
        {"steady 60", steady60, 1, 60, 16.667f, "60 fps  worst 16.7 ms"},
        {"steady 30", steady30, 1, 30, 33.333f, "30 fps  worst 33.3 ms"},
        {"one long frame", hitch, 1, 21 / (20 / 60.0f + 0.2f), 200, "39 fps  worst 200.0 ms"},
        {"paused play", steady60, 0, 60, 16.667f, "60 fps  worst 16.7 ms"},
        {"slow motion", steady60, 0.1f, 60, 16.667f, "60 fps  worst 16.7 ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Object* o = engine.createObject("FrameRate");
        auto* label = engine.createObject("FrameRateText", o)->add<Text>();
        auto* counter = o->add<FrameRateCounter>();
        counter->label = Handle<Text>(label);
        engine.time.setTimeScale(c.timeScale);
        for (std::size_t i = 0; i + 1 < c.frames.size(); ++i)
            engine.runFrame(c.frames[i]);
        EXPECT_EQ(label->text, "") << "nothing shown before a whole half second";
        engine.runFrame(c.frames.back());
        EXPECT_NEAR(counter->framesPerSecond, c.framesPerSecond, 0.01f);
        EXPECT_NEAR(counter->worstFrameMs, c.worstFrameMs, 0.01f);
        EXPECT_EQ(label->text, c.shown);
    }
}

// Each figure is its own half second: a long frame does not stay the worst once it is past.
TEST(FrameRateCounterTest, EachFigureStartsAfresh) {
    Engine engine;
    auto* counter = engine.createObject("FrameRate")->add<FrameRateCounter>();
    engine.runFrame(0.25);
    engine.runFrame(0.25);
    EXPECT_NEAR(counter->worstFrameMs, 250, 0.01f);
    EXPECT_NEAR(counter->framesPerSecond, 4, 0.01f);
    for (int i = 0; i < 30; ++i)
        engine.runFrame(1.0 / 60);
    EXPECT_NEAR(counter->worstFrameMs, 16.667f, 0.01f);
    EXPECT_NEAR(counter->framesPerSecond, 60, 0.01f);
}

class FrameRateSceneTest : public GameTest {};

// Off by default; the setting builds one counter that stays through scene loads.
TEST_F(FrameRateSceneTest, TheSettingShowsOneCounterAcrossScenes) {
    engine.loadSceneImmediately(kMenuScene);
    frames(1);
    EXPECT_FALSE(FrameRateCounter::instance) << "off by default";

    engine.settings.set("showFrameRate", true);
    engine.loadSceneImmediately(kMenuScene);
    frames(40);
    const Handle<FrameRateCounter> first = FrameRateCounter::instance;
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->framesPerSecond, 60, 0.01f);
    const Text* text = named("FrameRateText")->get<Text>();
    EXPECT_EQ(text->text, "60 fps  worst 16.7 ms");

    enter(kHuntScene);
    frames(2);
    EXPECT_EQ(FrameRateCounter::instance.get(), first.get()) << "the same counter, not a second one";
    int counters = 0;
    for (Object* o : engine.objects())
        if (o->get<FrameRateCounter>() && !o->destroyed()) ++counters;
    EXPECT_EQ(counters, 1);
}

} // namespace
} // namespace qt::testing
