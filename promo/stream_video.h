#pragma once
// The cross-promotion popup of a mode scene, opened by the revive offer. So far what the game
// flow needs of it: opening and closing the popup, whose frame's enabled state is the popup's
// open state, and stepping the video rotation back after an unpaid rewarded video.

#include "platform/core/behaviour.h"
#include "platform/core/ui.h"

#include <string>

namespace qt {

class StreamVideo : public Behaviour {
    QT_COMPONENT(StreamVideo)
    static inline Handle<StreamVideo> instance;
    Handle<RawImage> rawImage; // the video's frames
    Handle<Button> VideoPromoButton;
    Handle<Button> NoThanks; // declines the revive offer
    Handle<Button> WatchNow; // continues by rewarded video
    Handle<Text> GameTitle;
    std::string DefaultTitle = "Harbor Bakery";
    std::string DefaultPackage = "com.tidewell.harborbakery";
    Handle<Image> WatchVideoPanelImage; // backdrop
    Handle<Image> WatchVideoPopupImage; // frame; enabled while the popup is open
    Handle<Image> MaskImage;
    Handle<Image> LoadingIndicatorImage;

    void awake() override;
    void inspect(Inspector& in) override;

    void PlayCrossPromotionVideo();
    void ShowCrossPromotionVideoPopupUI();
    void HideCrossPromotionVideoPopupUI(bool isGameOverHappened);
    void VideoAdWatchClosedWithoutReward();

  private:
    void showPopupObjects(bool shown);
};

} // namespace qt
