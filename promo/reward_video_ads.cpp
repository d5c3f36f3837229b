#include "promo/reward_video_ads.h"

#include "base/pref_keys.h"
#include "base/singleton.h"
#include "game/game_manager.h"
#include "game/game_ui.h"
#include "platform/ads/rewarded_video.h"
#include "platform/android/activity.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/core/prefs.h"
#include "platform/core/reachability.h"
#include "platform/core/settings.h"
#include "promo/cross_promotion_ads.h"
#include "promo/stream_video.h"

namespace qt {

namespace {

void logLine(const std::string& line) {
    engine().log.info(line);
}

bool popupOpen() {
    StreamVideo* popup = StreamVideo::instance.get();
    return popup && popup->WatchVideoPopupImage->enabled();
}

} // namespace

void RewardVideoAds::start() {
    if (instance) {
        engine().destroy(&object());
        return;
    }
    instance = Handle<RewardVideoAds>(this);
    engine().dontDestroyOnLoad(&object());
    rewardBasedVideo = &ads::rewardedVideo();
    subscribe();
    // Without a network nothing is requested now, and only a failed load or a closed video
    // would request again: such a run has no video.
    if (InternetStatus()) RequestRewardedVideo();
}

// The SDK outlives this object in principle; a handler of a gone object does nothing.
void RewardVideoAds::subscribe() {
    const Handle<RewardVideoAds> self(this);
    ads::RewardedVideo& video = *rewardBasedVideo;
    video.loaded.add([self] {
        if (self) self->HandleRewardBasedVideoLoaded();
    });
    video.failedToLoad.add([self](const std::string& message) {
        if (self) self->HandleRewardBasedVideoFailedToLoad(message);
    });
    video.opening.add([self] {
        if (self) self->HandleRewardBasedVideoOpened();
    });
    video.started.add([self] {
        if (self) self->HandleRewardBasedVideoStarted();
    });
    video.rewarded.add([self](const ads::Reward& reward) {
        if (self) self->HandleRewardBasedVideoRewarded(reward);
    });
    video.closed.add([self] {
        if (self) self->HandleRewardBasedVideoClosed();
    });
    video.leftApplication.add([self] {
        if (self) self->HandleRewardBasedVideoLeftApplication();
    });
}

bool RewardVideoAds::InternetStatus() {
    return internetReachability() != Reachability::NotReachable;
}

void RewardVideoAds::RequestRewardedVideo() {
    const Settings& settings = engine().settings;
    const ads::AdRequest request{{ads::MediationExtras{{settings.text("videoPlacementId", "")}}}};
    rewardBasedVideo->loadAd(request, settings.text("rewardedAdUnitId", ""));
}

// SurePressed is left as it is: while the player waits, the next load shows the video by itself.
// The two notices of this flow are Android toasts; other platforms skip them.
void RewardVideoAds::ShowRewardedVideo() {
    if (rewardBasedVideo->isLoaded()) {
        CrossPromotionAds* catalogue = CrossPromotionAds::instance.get();
        if (catalogue && !catalogue->isPaused) {
            if (popupOpen()) instanceOf<StreamVideo>().HideCrossPromotionVideoPopupUI(false);
            if (AddShow1) rewardBasedVideo->show();
        }
        logLine("Video loaded method...");
    } else if (InternetStatus()) {
        if (android::runsOnAndroid()) showToastOnUiThread("Video is not loaded,Try again!");
        logLine("Continue not loaded...");
    } else if (android::runsOnAndroid()) {
        showToastOnUiThread("Check your internet connection & try again!");
    }
}

void RewardVideoAds::makeToast(const std::string& msg) {
    if (android::runsOnAndroid()) showToastOnUiThread(msg);
}

// The runnable carries its own copy of the text: a second notice before the first has run shows
// each text once, and nothing is shared between the threads.
void RewardVideoAds::showToastOnUiThread(const std::string& text) {
    currentActivity = android::Activity::current();
    toastString = text;
    if (!currentActivity) return;
    android::Activity* activity = currentActivity;
    activity->runOnUiThread([activity, text] { showToast(*activity, text); });
}

void RewardVideoAds::showToast(android::Activity& activity, const std::string& text) {
    activity.log("Running on UI thread");
    const android::Context context = activity.getApplicationContext();
    android::Toast::makeText(context, text, android::Toast::LENGTH_LONG).show();
}

void RewardVideoAds::HandleRewardBasedVideoLoaded() {
    if (SurePressed) ShowRewardedVideo();
    logLine("HandleRewardBasedVideoLoaded event received");
}

void RewardVideoAds::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    logLine("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    if (InternetStatus()) RequestRewardedVideo();
}

void RewardVideoAds::HandleRewardBasedVideoStarted() {
    logLine("HandleRewardBasedVideoStarted event received");
}

// Any reward is one life, and only while the player asked to continue.
void RewardVideoAds::HandleRewardBasedVideoRewarded(const ads::Reward&) {
    logLine("VideoRewarded..");
    if (engine().prefs.get(keys::kReviveGame) != 1) return;
    logLine("Video for Revive");
    instanceOf<GameUI>().increseLife(1);
}

void RewardVideoAds::HandleRewardBasedVideoClosed() {
    startRoutine(WaitForAdComplete());
    if (InternetStatus()) {
        RequestRewardedVideo();
        SurePressed = false;
    }
}

// The reward may come after the close within the same frame, so the lives are read at its end.
Routine RewardVideoAds::WaitForAdComplete() {
    co_await wait::endOfFrame();
    if (instanceOf<GameUI>().totalLifes < 1) {
        if (GameManager::instance) {
            if (popupOpen()) instanceOf<StreamVideo>().VideoAdWatchClosedWithoutReward();
            instanceOf<GameUI>().EndtheGame();
        }
    } else {
        if (popupOpen()) instanceOf<StreamVideo>().HideCrossPromotionVideoPopupUI(false);
        userRewarded = true;
        instanceOf<GameUI>().resumeGameplay();
        instanceOf<GameManager>().RewardedLifePanel->setActive(true);
    }
}

void RewardVideoAds::onApplicationPause(bool status) {
    if (status) {
        AddShow1 = false;
        logLine("App in Background1");
    } else {
        AddShow1 = true;
    }
}

void RewardVideoAds::inspect(Inspector& in) {
    std::string activity = currentActivity ? currentActivity->name() : "";
    in.field("currentActivity", activity);
    in.field("toastString", toastString);
    in.field("AddShow1", AddShow1);
    in.field("userRewarded", userRewarded);
    in.field("SurePressed", SurePressed);
}

std::span<const Operation> RewardVideoAds::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&RewardVideoAds::ShowRewardedVideo>("ShowRewardedVideo"),
        operation<&RewardVideoAds::RequestRewardedVideo>("RequestRewardedVideo"),
    };
    return kOperations;
}

} // namespace qt
