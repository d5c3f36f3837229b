/*
 * Keeps a spawner's list of handles in step with the objects behind them, and decides when
 * spawning has to end.
 */
#include "dinosaurs/live_dinosaurs.h"

#include "game/game_ui.h"
#include "platform/core/engine.h"

#include <algorithm>

namespace qt {

void removeDinosaur(LiveDinosaurs& list, const Object& dinosaur) {
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const Handle<Object>& d) { return d.get() == &dinosaur; });
    if (found != list.end()) list.erase(found);
}

void destroyDinosaurs(LiveDinosaurs& list) {
    for (Handle<Object>& d : list)
        if (d) engine().destroy(d.get());
    list.clear();
}

bool spawningOver() {
    const GameUI* hud = GameUI::instance.get();
    // A scene without a GameUI counts as over, so the spawn loop ends there.
    if (!hud) return true;
    const Object* panel = hud->gameOverPanel.get();
    return hud->gameOver || (panel && panel->activeSelf());
}

} // namespace qt
