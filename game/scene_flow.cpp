/*
 * Loads either the active scene again or the menu. The pause exits restore normal time before they
 * ask for the load, or the next scene would start at the pause's time scale.
 */
#include "game/scene_flow.h"

#include "base/pref_keys.h"
#include "game/game_mode.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/prefs.h"

namespace qt {

void restartFromPause() {
    gameTime().setTimeScale(1);
    engine().loadScene(engine().activeSceneIndex());
}

void homeFromPause() {
    gameTime().setTimeScale(1);
    engine().loadScene(kMenuScene);
}

void replayFromGameOver() {
    engine().loadScene(engine().activeSceneName());
}

void homeFromGameOver() {
    engine().prefs.set(keys::kOldHzap, 1);
    engine().loadScene(kMenuScene);
}

void backToMenu() {
    engine().loadScene(kMenuScene);
}

} // namespace qt
