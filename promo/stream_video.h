#pragma once
// The cross-promotion popup of a mode scene, opened by the revive offer: a looping, muted video of
// one of the maker's other games with its title and a store button, beside the offer's two
// controls. Which game is shown follows a rotation through the catalogue's video list (stored as
// "NextGameIndex"), skipping installed games; without a network or a cached catalogue a built-in
// game and clip are shown. The next video is prepared whenever the popup closes for a reason other
// than the game ending. The frame's enabled state is the popup's open state.

#include "platform/core/behaviour.h"
#include "platform/core/singletons.h"
#include "platform/core/ui.h"
#include "platform/video/video_clip.h"

#include <optional>
#include <string>

namespace qt {

class VideoPlayer;
class JsonValue;

class StreamVideo : public Behaviour {
    QT_COMPONENT(StreamVideo)
    static inline Instance<StreamVideo> instance;
    Handle<RawImage> rawImage;       // the video's frames
    Handle<VideoPlayer> videoPlayer; // on this object, taken at creation
    VideoClip DefaultVideoToPlay;    // the built-in clip
    Handle<Button> VideoPromoButton; // opens the promoted game's store page
    Handle<Button> NoThanks;         // declines the revive offer
    Handle<Button> WatchNow;         // continues by rewarded video
    Handle<Text> GameTitle;
    std::string DefaultTitle = "Harbor Bakery";
    std::string DefaultPackage = "com.tidewell.harborbakery";
    Handle<Image> WatchVideoPanelImage; // backdrop
    Handle<Image> WatchVideoPopupImage; // frame; enabled while the popup is open
    Handle<Image> MaskImage;
    Handle<Image> LoadingIndicatorImage; // carries a spinning LoadingCircle

    void awake() override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

    void PlayCrossPromotionVideo();
    void ShowCrossPromotionVideoPopupUI();
    void HideCrossPromotionVideoPopupUI(bool isGameOverHappened);
    void RequestCrossPromotionVideo();
    void ShowFirstGameFromJson();
    void ShowDefault();
    Routine PrepareVideo(std::optional<std::string> url);
    bool GameInstalled(const std::string& bundleID);
    void OnClick(const std::string& pckgName);
    void VideoAdWatchClosedWithoutReward();
    static bool InternetStatus();

  private:
    void showPopupObjects(bool shown);
    void setSpinner(bool on);
    void present(const std::string& title, std::optional<std::string> package,
                 std::optional<std::string> url);
    void openPresentedStorePage();
    std::optional<std::string> presentedPackage_; // none: the default game, read at the tap
};

} // namespace qt
