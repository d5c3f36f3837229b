/*
 * Reads the mode back from two stored flags and writes both on selection, leaving exactly one at
 * 1.
 */
#include "game/game_mode.h"

#include "base/pref_keys.h"
#include "platform/core/prefs.h"

namespace qt {

GameMode currentMode(const Prefs& prefs) {
    if (prefs.get(keys::kSurvive) == 1) return GameMode::Survive;
    if (prefs.get(keys::kHunt) == 1) return GameMode::Hunt;
    return GameMode::None;
}

GameMode currentMode() {
    return currentMode(gamePrefs());
}

void selectGameMode(Prefs& prefs, int sceneIndex) {
    if (sceneIndex == kHuntScene) {
        // Cleared because a leftover Survive flag would outrank Hunt in currentMode.
        prefs.set(keys::kSurvive, 0);
        prefs.set(keys::kHunt, 1);
    } else {
        prefs.set(keys::kHunt, 0);
        prefs.set(keys::kSurvive, 1);
    }
}

} // namespace qt
