#include "game/game_ui.h"
#include "game_fixture.h"
#include "platform/ads/mobile_ads.h"
#include "platform/ads/stand_in.h"
#include "platform/android/activity.h"
#include "platform/core/settings.h"
#include "promo/game_startup.h"
#include "promo/reward_video_ads.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace qt::testing {
namespace {

// A lost Hunt game with the hosting activity's UI thread running, and no video loaded.
class NoticeTest : public GameTest {
  protected:
    android::Activity* activity = &engine.addSystem<android::Activity>();

    NoticeTest() { engine.settings.set("adStandIn", "none"); }

    RewardVideoAds& ads() { return *RewardVideoAds::instance; }
    std::vector<std::string> toasts() {
        activity->waitForUiThread();
        return activity->shownToasts();
    }
    Object* toastOverlay() { return named("AndroidToast"); }
};

TEST_F(NoticeTest, ContinuingWithoutAVideoTellsThePlayerWhy) {
    enter(kHuntScene);
    ads().ShowRewardedVideo();
    EXPECT_EQ(toasts(), std::vector<std::string>{"Video is not loaded,Try again!"});
    setInternetReachability(Reachability::NotReachable);
    ads().ShowRewardedVideo();
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Video is not loaded,Try again!",
                                                  "Check your internet connection & try again!"}));
    EXPECT_EQ(ads().toastString, "Check your internet connection & try again!");
    EXPECT_TRUE(ads().currentActivity);
    // The main thread puts the newest toast on screen, and takes it off after its time.
    frames(1);
    ASSERT_TRUE(toastOverlay());
    EXPECT_TRUE(toastOverlay()->activeSelf());
    EXPECT_EQ(named("ToastText")->get<Text>()->text, "Check your internet connection & try again!");
    frames(60 * 4);
    EXPECT_FALSE(toastOverlay()->activeSelf());
}

// Each notice carries its own text to the UI thread: two in a row show both texts.
TEST_F(NoticeTest, TwoNoticesInARowShowEachTextOnce) {
    enter(kHuntScene);
    ads().makeToast("first");
    ads().makeToast("second");
    EXPECT_EQ(toasts(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(NoticeTest, OtherPlatformsShowNoNotices) {
    engine.settings.set("platform", "desktop");
    enter(kHuntScene);
    ads().ShowRewardedVideo();
    ads().makeToast("hello");
    EXPECT_TRUE(toasts().empty());
}

TEST_F(NoticeTest, TheStartUpInitialisesTheSdkOnceAndHidesItsLoadingScreen) {
    engine.settings.set("adAppId", "app-id-from-settings");
    enter(kHuntScene);
    ASSERT_TRUE(GameStartup::instance);
    EXPECT_FALSE(GameStartup::instance->LoadingCanvas->activeSelf());
    EXPECT_EQ(ads::sdkRecord().appId, "app-id-from-settings");
    EXPECT_EQ(ads::sdkRecord().initialisations, 1);
    engine.loadScene(kHuntScene);
    frames(2);
    EXPECT_EQ(ads::sdkRecord().initialisations, 1);
    // The second scene's own loading screen went at once too.
    for (Object* o : engine.objects()) {
        if (o->name == "LoadingCanvas" && !o->destroyed()) {
            EXPECT_FALSE(o->activeSelf());
        }
    }
}

TEST_F(NoticeTest, RequestsCarryTheAdUnitAndTheMediatedPlacement) {
    engine.settings.set("rewardedAdUnitId", "unit-7");
    engine.settings.set("videoPlacementId", "placement-9");
    enter(kHuntScene);
    EXPECT_EQ(ads::sdkRecord().lastAdUnitId, "unit-7");
    EXPECT_EQ(ads::sdkRecord().lastPlacements, std::vector<std::string>{"placement-9"});
}

} // namespace
} // namespace qt::testing
