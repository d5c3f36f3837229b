#pragma once
// The only way to earn a revive: one rewarded video is kept loading; it is shown when the player
// continues a lost game, its reward becomes one life, and at the end of the frame in which it
// closes the revive is settled (play resumes, or the game ends). When no video is ready, an
// Android toast says so. A persistent singleton.

#include "platform/core/behaviour.h"
#include "platform/core/singletons.h"

#include <string>

namespace qt {

namespace ads {
class RewardedVideo;
struct Reward;
} // namespace ads
namespace android {
class Activity;
}

class RewardVideoAds : public Behaviour {
    QT_COMPONENT(RewardVideoAds)
    android::Activity* currentActivity = nullptr; // the hosting activity, fetched for each notice
    std::string toastString;                      // the last notice handed to the UI thread
    bool AddShow1 = true;                         // false while the app is in the background
    bool userRewarded = false;                    // a revive by video has succeeded this run; never cleared
    static inline Instance<RewardVideoAds> instance;
    ads::RewardedVideo* rewardBasedVideo = nullptr; // the SDK's shared object
    bool SurePressed = false;                       // the player waits for a video

    void start() override;
    void onApplicationPause(bool status) override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    static bool InternetStatus();
    void ShowRewardedVideo();
    void RequestRewardedVideo();
    void makeToast(const std::string& msg);
    void showToastOnUiThread(const std::string& text);
    // On the UI thread, with the notice's own text.
    static void showToast(android::Activity& activity, const std::string& text);

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened() {}
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const ads::Reward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication() {}
    Routine WaitForAdComplete();

  private:
    void subscribe();
};

} // namespace qt
