#include "promo/stream_video.h"

#include "game/pref_keys.h"
#include "game/singleton.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/core/singletons.h"

namespace qt {

QT_SINGLETON(StreamVideo)

// The first live popup of the scene wins; it starts closed.
void StreamVideo::awake() {
    claimIfNoLiveInstance(this);
    HideCrossPromotionVideoPopupUI(false);
}

void StreamVideo::PlayCrossPromotionVideo() {
    ShowCrossPromotionVideoPopupUI();
}

// Without a video player yet the video never reports prepared: the faint loading indicator shows.
void StreamVideo::ShowCrossPromotionVideoPopupUI() {
    WatchVideoPanelImage->setEnabled(true);
    WatchVideoPopupImage->setEnabled(true);
    showPopupObjects(true);
    rawImage->color.a = 0;
    LoadingIndicatorImage->color.a = 0.35f;
}

void StreamVideo::HideCrossPromotionVideoPopupUI(bool) {
    WatchVideoPanelImage->setEnabled(false);
    WatchVideoPopupImage->setEnabled(false);
    showPopupObjects(false);
    LoadingIndicatorImage->color.a = 0;
}

void StreamVideo::showPopupObjects(bool shown) {
    for (Component* c :
         {static_cast<Component*>(MaskImage.get()), static_cast<Component*>(rawImage.get()),
          static_cast<Component*>(GameTitle.get()), static_cast<Component*>(VideoPromoButton.get()),
          static_cast<Component*>(NoThanks.get()), static_cast<Component*>(WatchNow.get())})
        c->object().setActive(shown);
}

// The next choice starts again at the game shown last.
void StreamVideo::VideoAdWatchClosedWithoutReward() {
    Prefs& prefs = engine().prefs;
    prefs.set(keys::kNextGameIndex, prefs.get(keys::kNextGameIndex) - 1);
}

void StreamVideo::inspect(Inspector& in) {
    in.field("rawImage", rawImage);
    in.field("VideoPromoButton", VideoPromoButton);
    in.field("NoThanks", NoThanks);
    in.field("WatchNow", WatchNow);
    in.field("GameTitle", GameTitle);
    in.field("DefaultTitle", DefaultTitle);
    in.field("DefaultPackage", DefaultPackage);
    in.field("WatchVideoPanelImage", WatchVideoPanelImage);
    in.field("WatchVideoPopupImage", WatchVideoPopupImage);
    in.field("MaskImage", MaskImage);
    in.field("LoadingIndicatorImage", LoadingIndicatorImage);
    in.op("PlayCrossPromotionVideo", [this] { PlayCrossPromotionVideo(); });
    in.op("ShowCrossPromotionVideoPopupUI", [this] { ShowCrossPromotionVideoPopupUI(); });
    in.op("HideCrossPromotionVideoPopupUI",
          [this](int gameOver) { HideCrossPromotionVideoPopupUI(gameOver != 0); });
    in.op("VideoAdWatchClosedWithoutReward", [this] { VideoAdWatchClosedWithoutReward(); });
}

} // namespace qt
