#pragma once
// How soon a round gets going for the bot: game seconds from the round's start to the first
// dinosaur in its sight and to its first kill. A round starts when a new HUD comes on screen.

#include "platform/core/handle.h"

namespace qt {
class GameUI;
}

namespace qt::runner::autoplay {

class RoundClock {
  public:
    // One frame: the round's HUD (nullptr outside a mode scene), the game time, whether any
    // dinosaur is in sight and the bot's kills so far.
    void observe(GameUI* hud, double gameTime, bool inSight, int kills);
    // Seconds from the round's start, or -1 while it has not happened.
    double firstSighting() const { return sighted_; }
    double firstKill() const { return killed_; }

  private:
    Handle<GameUI> hud_; // reads empty once its scene is gone
    double start_ = 0;
    int killsAtStart_ = 0;
    double sighted_ = -1, killed_ = -1;
};

} // namespace qt::runner::autoplay
