#include "promo/cross_promotion_ads.h"

#include "game/singleton.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/core/singletons.h"

namespace qt {

QT_SINGLETON(CrossPromotionAds)

// The first live object survives scene loads; a later one stays out but is not destroyed.
void CrossPromotionAds::awake() {
    if (claimIfNoLiveInstance(this)) engine().dontDestroyOnLoad(&object());
}

// The later of the two notifications wins.
void CrossPromotionAds::onApplicationFocus(bool hasFocus) {
    isPaused = !hasFocus;
}
void CrossPromotionAds::onApplicationPause(bool pauseStatus) {
    isPaused = pauseStatus;
}

void CrossPromotionAds::inspect(Inspector& in) {
    in.field("isPaused", isPaused);
}

} // namespace qt
