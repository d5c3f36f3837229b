#include "game/game_ui.h"
#include "platform/core/engine.h"
#include "runner/autoplay/round_clock.h"

#include <gtest/gtest.h>

namespace qt::runner::autoplay {
namespace {

// Times count from each round's own start; kills of an earlier round do not make a first kill.
TEST(RoundClock, TimesEachRoundFromItsOwnStart) {
    Engine engine;
    GameUI* first = engine.createObject("HUD1")->add<GameUI>();
    RoundClock clock;
    clock.observe(nullptr, 1, true, 0); // the menu: no round yet
    EXPECT_EQ(clock.firstSighting(), -1);
    clock.observe(first, 10, false, 0);
    clock.observe(first, 14.5, true, 0);
    clock.observe(first, 20, true, 1);
    clock.observe(first, 30, true, 2);
    EXPECT_DOUBLE_EQ(clock.firstSighting(), 4.5);
    EXPECT_DOUBLE_EQ(clock.firstKill(), 10);

    GameUI* second = engine.createObject("HUD2")->add<GameUI>();
    clock.observe(second, 100, false, 2);
    EXPECT_EQ(clock.firstSighting(), -1);
    EXPECT_EQ(clock.firstKill(), -1);
    clock.observe(second, 108, true, 2);
    clock.observe(second, 140, true, 3);
    EXPECT_DOUBLE_EQ(clock.firstSighting(), 8);
    EXPECT_DOUBLE_EQ(clock.firstKill(), 40);
}

} // namespace
} // namespace qt::runner::autoplay
