#include "menu/main_ui.h"

#include "game/game_mode.h"
#include "game/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/core/singletons.h"

namespace qt {

QT_SINGLETON(MainUI)

// Sound is on until the player switches it off.
void MainUI::start() {
    instance = Handle<MainUI>(this);
    if (!engine().prefs.has(keys::kSound)) engine().prefs.set(keys::kSound, 1);
}

void MainUI::playButtonClicked(int index) {
    engine().log.info(index == kHuntScene ? "Hunting..." : "survive...");
    selectGameMode(engine().prefs, index);
    engine().loadScene(index);
}

void MainUI::inspect(Inspector& in) {
    in.op("playButtonClicked", [this](int index) { playButtonClicked(index); });
}

} // namespace qt
