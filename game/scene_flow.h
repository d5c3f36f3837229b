#pragma once
// Transitions out of a mode scene. The time scale survives loads, so every way out of a
// paused state sets it to 1 first; the game-over screen has already done so.

namespace qt {

// Pause panel: restart reloads the scene by build index; home loads the menu.
void restartFromPause();
void homeFromPause();
// Game-over panel: replay reloads the scene by name; home marks "OldHzap" and loads the menu.
void replayFromGameOver();
void homeFromGameOver();
// The back key on the game-over panel.
void backToMenu();

} // namespace qt
