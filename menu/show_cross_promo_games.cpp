/*
 * Asks for the promotion shelf each time the object is enabled and offers quitting as an
 * operation; it keeps no state between showings.
 */
#include "menu/show_cross_promo_games.h"

#include "platform/android/quit_helper.h"
#include "platform/core/inspector.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/operations.h"
#include "promo/cross_promotion_ads.h"

namespace qt {

void ShowCrossPromoGames::onEnable() {
    // Without a catalogue instance the dialog still opens, but its shelf is not requested until
    // the next enable.
    if (CrossPromotionAds* ads = CrossPromotionAds::instance.get())
        ads->Show(Handle<Object>(&object()), PrototypeButton, PrototypeContent, PrototypeLoading);
}

void ShowCrossPromoGames::QuitApplication() {
    android::QuitHelper::Instance().AN_Exit();
    gameLog().info("Working............");
}

void ShowCrossPromoGames::inspect(Inspector& in) {
    in.field("PrototypeButton", PrototypeButton);
    in.field("PrototypeContent", PrototypeContent);
    in.field("PrototypeLoading", PrototypeLoading);
}

std::span<const Operation> ShowCrossPromoGames::operations() const {
    // Static, because the returned span refers to this array after the call ends.
    static constexpr Operation kOperations[] = {
        operation<&ShowCrossPromoGames::QuitApplication>("QuitApplication"),
    };
    return kOperations;
}

} // namespace qt
