#pragma once
// The cross-promotion catalogue, a persistent singleton. So far what the game flow needs of it:
// the mirror of whether the app is paused, which the rewarded video consults before showing.

#include "platform/core/behaviour.h"

namespace qt {

class CrossPromotionAds : public Behaviour {
    QT_COMPONENT(CrossPromotionAds)
    bool isPaused = false; // the app is paused or has lost focus
    static inline Handle<CrossPromotionAds> instance;

    void awake() override;
    void onApplicationFocus(bool hasFocus) override;
    void onApplicationPause(bool pauseStatus) override;
    void inspect(Inspector& in) override;
};

} // namespace qt
