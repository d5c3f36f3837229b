#include "platform/ads/mobile_ads.h"
#include "platform/ads/rewarded_video.h"
#include "platform/ads/stand_in.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/script_hooks.h"
#include "platform/core/settings.h"
#include "platform/core/ui.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qt::ads {
namespace {

// A run of the app with the stand-in's settings; every event lands in `events`.
class StandInTest : public ::testing::Test {
  protected:
    // Declared before the engine and so destroyed after it: the handlers that push here never
    // outlive the list while the engine is torn down.
    std::vector<std::string> events;
    Engine engine;

    StandInTest() {
        // The waits in the tests fall on either side of these two lengths: a load is pending at
        // 0.4 s and answered by 0.6 s, a video is still showing after 1.9 s and over by 2.1 s.
        engine.settings.set("adLoadLatency", 0.5);
        engine.settings.set("adVideoLength", 2.0);
        addScriptCommands(engine.scriptHooks);
    }

    RewardedVideo& video() {
        RewardedVideo& v = rewardedVideo();
        // Tests call this many times; without the flag each call would add the handlers again and
        // one event would be recorded several times.
        if (!subscribed_) {
            subscribed_ = true;
            v.loaded.add([this] { events.push_back("loaded"); });
            v.failedToLoad.add([this](const std::string& m) { events.push_back("failed:" + m); });
            v.opening.add([this] { events.push_back("opening"); });
            v.started.add([this] { events.push_back("started"); });
            v.rewarded.add(
                [this](const Reward& r) { events.push_back("rewarded:" + std::to_string(int(r.amount))); });
            v.closed.add([this] { events.push_back("closed"); });
        }
        return v;
    }
    void load() { video().loadAd(AdRequest{{MediationExtras{{"placement"}}}}, "unit"); }
    void seconds(double s) {
        // Adding a half rounds to the nearest whole frame: 0.1 s gives 6.5, cut to 6 frames.
        // Without it a product just under a whole number would lose a frame.
        for (int i = 0; i < int(s * 60 + 0.5); ++i)
            engine.runFrame(1.0 / 60.0);
    }
    Object* overlay() const {
        for (Object* o : engine.objects())
            if (o->name == "AdOverlay") return o;
        return nullptr;
    }

  private:
    bool subscribed_ = false;
};

TEST_F(StandInTest, ALoadAnswersAfterTheLatency) {
    load();
    seconds(0.4);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(video().isLoaded());
    seconds(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(video().isLoaded());
}

TEST_F(StandInTest, AFailingNetworkAnswersFailed) {
    setStandInMode(StandInMode::Fail);
    load();
    seconds(0.6);
    EXPECT_EQ(events, (std::vector<std::string>{"failed:No fill"}));
    EXPECT_FALSE(video().isLoaded());
}

TEST_F(StandInTest, ANetworkThatNeverAnswersHoldsTheLoadUntilTheModeChanges) {
    ASSERT_TRUE(engine.scriptHooks.run("ad", {"none"}));
    load();
    // Six times the latency passes, so the silence comes from the mode and not from a short wait.
    // The same pending request is answered once the mode changes, with no second load.
    seconds(3);
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(engine.scriptHooks.run("ad", {"ready"}));
    seconds(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
}

TEST_F(StandInTest, AWatchedVideoPaysAndClosesAtItsEnd) {
    load();
    seconds(0.6);
    video().show();
    EXPECT_TRUE(isShowingVideo());
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(overlay()->activeSelf());
    // Showing uses the loaded video up, so another show needs another load.
    EXPECT_FALSE(video().isLoaded());
    seconds(1.9);
    EXPECT_TRUE(isShowingVideo());
    seconds(0.2);
    // The reward comes before the close, so a handler for closing can already know whether the
    // video paid.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "started", "rewarded:1", "closed"}));
    EXPECT_FALSE(overlay()->activeSelf());
}

// Closing early pays nothing, whether by the runner's command or the overlay's close button.
TEST_F(StandInTest, ClosingEarlyPaysNothing) {
    for (bool byButton : {false, true}) {
        events.clear();
        // Each round loads again because the show before it spent its video. Only 0.5 s of the 2 s
        // is watched, so no reward is due.
        load();
        seconds(0.6);
        video().show();
        seconds(0.5);
        if (byButton) {
            Object* close = nullptr;
            for (Object* o : engine.objects())
                if (o->name == "AdCloseButton") close = o;
            ASSERT_NE(close, nullptr);
            close->get<Button>()->click();
        } else {
            ASSERT_TRUE(engine.scriptHooks.run("ad-close", {}));
        }
        EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "started", "closed"})) << byButton;
        EXPECT_FALSE(isShowingVideo());
    }
}

TEST_F(StandInTest, ShowWithoutALoadedVideoDoesNothing) {
    // The first show has no request behind it, the second has one still pending: 0.1 s is well
    // inside the latency of 0.5 s.
    video().show();
    load();
    video().show();
    seconds(0.1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(isShowingVideo());
}

TEST_F(StandInTest, TheCountdownShowsTheSecondsLeft) {
    load();
    seconds(0.6);
    video().show();
    seconds(0.1);
    Text* countdown = nullptr;
    for (Object* o : engine.objects())
        if (o->name == "AdCountdownText") countdown = o->get<Text>();
    ASSERT_NE(countdown, nullptr);
    // With 1.9 s left the text says 2, and a second later 0.9 s reads as 1: the fraction is not
    // simply cut off.
    EXPECT_EQ(countdown->text, "Reward in 2 s");
    seconds(1.0);
    EXPECT_EQ(countdown->text, "Reward in 1 s");
}

// Game code of one engine: what it runs in each update, in that engine.
class EachFrame : public Behaviour {
    QT_COMPONENT(EachFrame)
    std::function<void()> run;
    void update() override {
        if (run) run();
    }
};

// Two runs of the app in one process: each engine's SDK has its own record, mode and video.
TEST(StandInEngines, AnEngineSeesOnlyWhatItsOwnSdkWasToldAndLoaded) {
    Engine a, b;
    for (Engine* e : {&a, &b})
        e->settings.set("adLoadLatency", 0.0);
    int loadedInB = 0;
    // These start at values the checks reject, so a pass proves that b's update really ran and
    // overwrote them.
    std::string appIdInB = "unread", appIdInA;
    bool videoLoadedInB = true;
    // The SDK calls name no engine, so they are made inside an update, where the running frame
    // decides whose SDK they reach. The captured flag keeps its value between frames and limits
    // the setup to the first.
    a.createObject("GameA")->add<EachFrame>()->run = [&, started = false]() mutable {
        if (!started) {
            initialize("app-a");
            rewardedVideo().loadAd(AdRequest{{MediationExtras{{"placement-a"}}}}, "unit-a");
            setStandInMode(StandInMode::Fail);
            started = true;
        }
        appIdInA = sdkRecord().appId;
    };
    b.createObject("GameB")->add<EachFrame>()->run = [&, subscribed = false]() mutable {
        if (!subscribed) {
            rewardedVideo().loaded.add([&] { ++loadedInB; });
            subscribed = true;
        }
        appIdInB = sdkRecord().appId;
        videoLoadedInB = rewardedVideo().isLoaded();
    };
    // In each round a runs first, so its load and its Fail mode are in place before b looks;
    // shared state would show up in b.
    for (int i = 0; i < 3; ++i) {
        a.runFrame(1.0 / 60.0);
        b.runFrame(1.0 / 60.0);
    }
    EXPECT_EQ(appIdInA, "app-a");
    EXPECT_EQ(appIdInB, "") << "b's SDK was never initialised";
    EXPECT_FALSE(videoLoadedInB);
    EXPECT_EQ(loadedInB, 0) << "a's load is answered to a's subscribers only";

    // b's own load answers by b's mode, not the one a set.
    b.createObject("LoadB")->add<EachFrame>()->run = [done = false]() mutable {
        if (!done) rewardedVideo().loadAd(AdRequest{}, "unit-b");
        done = true;
    };
    for (int i = 0; i < 3; ++i)
        b.runFrame(1.0 / 60.0);
    // Had a's Fail mode reached b, this load would have been refused and the count would still be
    // 0.
    EXPECT_EQ(loadedInB, 1);
    EXPECT_TRUE(videoLoadedInB);
}

TEST(StandInSettings, ModeComesFromTheSettingsAndBadValuesAreReported) {
    std::vector<std::string> errors;
    Engine engine;
    engine.log.setSink([&](bool error, const std::string& line) {
        if (error) errors.push_back(line);
    });
    // The setting must be in place before the first use of the video below, which is where the bad
    // word is reported, once.
    engine.settings.set("adStandIn", "sometimes");
    rewardedVideo();
    EXPECT_EQ(errors.size(), 1u);
    // Left without a value because it is read only after a parse that succeeded.
    StandInMode mode;
    EXPECT_FALSE(parseStandInMode("sometimes", mode));
    ASSERT_TRUE(parseStandInMode("fail", mode));
    EXPECT_EQ(mode, StandInMode::Fail);
}

} // namespace
} // namespace qt::ads
