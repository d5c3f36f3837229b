/*
 * Prepares the app's start: the first live object claims the singleton, survives scene loads and
 * initialises advertising, and every object then hides its own loading screen.
 */
#include "promo/game_startup.h"

#include "base/singleton.h"
#include "platform/ads/mobile_ads.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/core/operations.h"
#include "platform/core/settings.h"

namespace qt {

// A later start-up object (its scene loaded again) only hides its own loading screen.
void GameStartup::awake() {
    // The field's present value is the fallback, and the id must be settled before ads::initialize
    // uses it.
    GameUnitId = engine().settings.text("adAppId", GameUnitId);
    // The claim guards the SDK call, so a reloaded scene does not initialise it again while the
    // first object lives.
    if (claimIfNoLiveInstance(this)) {
        engine().dontDestroyOnLoad(&object());
        ads::initialize(GameUnitId);
    }
    HideLoadingCanvas();
}

void GameStartup::HideLoadingCanvas() {
    if (LoadingCanvas && LoadingCanvas->activeInHierarchy()) LoadingCanvas->setActive(false);
}

void GameStartup::inspect(Inspector& in) {
    in.field("LoadingCanvas", LoadingCanvas);
    in.field("GameUnitId", GameUnitId);
}

std::span<const Operation> GameStartup::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&GameStartup::HideLoadingCanvas>("HideLoadingCanvas"),
    };
    return kOperations;
}

} // namespace qt
