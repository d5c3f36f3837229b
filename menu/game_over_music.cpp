/*
 * Asks the sound manager for the game-over sound when enabled.
 */
#include "menu/game_over_music.h"

#include "base/singleton.h"
#include "menu/sound_manager.h"

namespace qt {

void GameOverMusic::onEnable() {
    instanceOf<SoundManager>().makeGameOverSound();
}

} // namespace qt
