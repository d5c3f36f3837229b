/*
 * Times a round's first sighting and first kill, starting afresh whenever the HUD changes.
 */
#include "runner/autoplay/round_clock.h"

#include "game/game_ui.h"
#include "platform/core/object.h"

namespace qt::runner::autoplay {

void RoundClock::observe(GameUI* hud, double gameTime, bool inSight, int kills) {
    if (!hud) return;
    if (hud != hud_.get()) {
        hud_ = hud;
        start_ = gameTime;
        killsAtStart_ = kills;
        sighted_ = killed_ = -1;
    }
    // Only the first sighting counts: start 100, seen at 107.5, gives 7.5.
    if (sighted_ < 0 && inSight) sighted_ = gameTime - start_;
    if (killed_ < 0 && kills > killsAtStart_) killed_ = gameTime - start_;
}

} // namespace qt::runner::autoplay
