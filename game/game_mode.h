#pragma once
// The mode the player picked on the menu, kept as two flags in the preference store.
// Every test asks the store at that moment: Survive first, then Hunt, else no mode.

namespace qt {

class Prefs;

enum class GameMode { None, Hunt, Survive };

inline constexpr int kMenuScene = 0;
inline constexpr int kHuntScene = 1;
inline constexpr int kSurviveScene = 2;

GameMode currentMode(const Prefs& prefs);
GameMode currentMode(); // of the running engine's store
// The menu's selection: 1 is Hunt; any other index is Survive.
void selectGameMode(Prefs& prefs, int sceneIndex);

} // namespace qt
