#include "game/game_fixture.h"
#include "menu/facebook_and_twitter.h"
#include "menu/main_ui.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/json_inspector.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"
#include "platform/core/settings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace qt::testing {
namespace {

class MainUITest : public GameTest {
  protected:
    MainUI& menu() { return *MainUI::instance; }
    void enterMenu() {
        engine.loadSceneImmediately(kMenuScene);
        frames(1);
    }
    // Steps of the loading routine until the load is issued: the press runs the first, each
    // frame one more, and the load takes effect at the end of the frame of the last.
    int stepsToLoad(float loadingSpeed, double fps = 60) {
        enterMenu();
        engine.runFrame(1.0 / fps);
        menu().loadingSpeed = loadingSpeed;
        menu().playButtonClicked(kSurviveScene);
        int steps = 1;
        while (engine.activeSceneIndex() != kSurviveScene && steps < 2000) {
            engine.runFrame(1.0 / fps);
            ++steps;
        }
        return steps;
    }
};

// At 60 frames per second 0.99 takes 496 steps at speed 1, 248 at speed 2 (the first in the press).
TEST_F(MainUITest, TheLoadIsIssuedWhenTheBarReaches99Percent) {
    EXPECT_EQ(stepsToLoad(1), 496);
    EXPECT_EQ(stepsToLoad(2), 248);
}

// The menu's bar takes about two seconds whatever the frame rate (it had taken 118 frames, 12 s
// at 10 frames per second).
TEST_F(MainUITest, TheBarFillsInAboutTwoSecondsAtAnyFrameRate) {
    for (const double fps : {10.0, 30.0, 60.0, 144.0}) {
        SCOPED_TRACE(fps);
        const double seconds = stepsToLoad(4.2f, fps) / fps;
        EXPECT_GT(seconds, 1.8);
        EXPECT_LT(seconds, 2.2);
    }
}

TEST_F(MainUITest, ThePressShowsTheLoadingScreenAndWritesTheFlagsAtOnce) {
    enterMenu();
    menu().playButtonClicked(kHuntScene);
    EXPECT_TRUE(menu().loading);
    EXPECT_TRUE(menu().loadingPanel->activeSelf());
    EXPECT_FLOAT_EQ(menu().loadfillArea->fillAmount(), 0.002f * menu().loadingSpeed);
    EXPECT_EQ(engine.prefs.get(keys::kHunt), 1);
    EXPECT_EQ(engine.prefs.get(keys::kSurvive), 0);
}

// Each press is written to the store's file at once, not at the engine's next flush.
TEST_F(MainUITest, TheSoundSwitchIsSavedOnEveryPress) {
    namespace fs = std::filesystem;
    const fs::path file =
        fs::temp_directory_path() / ("qt_menu_prefs_" + std::to_string(::getpid()) + ".json");
    fs::remove(file);
    engine.prefs.open(file.string(), &engine.log);
    enterMenu();
    auto stored = [&] { return nlohmann::json::parse(std::ifstream(file)).value(keys::kSound, -1); };
    menu().SoundButtonClicked();
    EXPECT_EQ(stored(), 0);
    menu().SoundButtonClicked();
    EXPECT_EQ(stored(), 1);
    fs::remove(file);
}

TEST_F(MainUITest, TheDumpNamesTheButtonClickSound) {
    enterMenu();
    ASSERT_TRUE(menu().buttonClickSound) << "the menu scene sets it";
    EXPECT_EQ(fieldsToJson(menu()).value("buttonClickSound", ""), menu().buttonClickSound->name);
}

// The Android stand-in is asked on every press; a package without a launch activity is left alone.
TEST_F(MainUITest, TheInstalledAppTestAsksTheStandInEachTime) {
    std::vector<std::string> lines;
    engine.log.setSink([&](bool error, const std::string& l) { lines.push_back((error ? "E " : "") + l); });
    FacebookAndTwitter social;
    EXPECT_FALSE(social.checkPackageAppIsPresent("com.twitter.android"));
    engine.settings.set("installedPackages", nlohmann::json::array({"com.twitter.android"}));
    EXPECT_TRUE(social.checkPackageAppIsPresent("com.twitter.android"));
    EXPECT_FALSE(social.checkPackageAppIsPresent("com.twitter"));
    social.StartPackage("com.twitter.android");
    EXPECT_EQ(lines.back(), "android: start activity android.intent.action.MAIN com.twitter.android");
    social.StartPackage("com.facebook.katana");
    EXPECT_EQ(lines.back(), "E StartPackage: com.facebook.katana has no launch activity");
}

} // namespace
} // namespace qt::testing
