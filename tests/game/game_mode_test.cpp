/*
 * Table-driven checks of how the play mode, the stored best results and the daily best follow from
 * the preference keys. Each test starts with a Prefs of its own, writes the keys its row asks for,
 * calls the function and then checks what the store holds or what is read from it. Rows can leave
 * a key out, so an absent key is tested apart from a stored zero.
 */
#include "base/pref_keys.h"
#include "game/best_result.h"
#include "game/game_mode.h"
#include "platform/core/prefs.h"

#include <cctype>
#include <gtest/gtest.h>

namespace qt {
namespace {

// When huntSet or surviveSet is false the key is not written at all, and the matching number is
// ignored.
struct ModeCase {
    int hunt, survive;
    bool huntSet, surviveSet;
    GameMode mode;
};

class ModeTest : public ::testing::TestWithParam<ModeCase> {};

// Survive is asked first, and only a flag of exactly 1 counts.
TEST_P(ModeTest, FollowsTheFlagsSurviveFirst) {
    const ModeCase c = GetParam();
    Prefs prefs;
    if (c.huntSet) prefs.set(keys::kHunt, c.hunt);
    if (c.surviveSet) prefs.set(keys::kSurvive, c.survive);
    EXPECT_EQ(currentMode(prefs), c.mode);
}

// The pair 1, 7 gives Hunt: the survive flag is set but is not 1, so the hunt flag is asked next.
// With 7, 0 neither flag is 1 and the mode is None.
INSTANTIATE_TEST_SUITE_P(Flags, ModeTest,
                         ::testing::Values(ModeCase{0, 0, false, false, GameMode::None},
                                           ModeCase{1, 0, true, true, GameMode::Hunt},
                                           ModeCase{0, 1, true, true, GameMode::Survive},
                                           ModeCase{1, 1, true, true, GameMode::Survive},
                                           ModeCase{7, 0, true, true, GameMode::None},
                                           ModeCase{1, 7, true, true, GameMode::Hunt},
                                           ModeCase{-1, 2, true, true, GameMode::None}));

TEST(ModeSelection, LeavesExactlyOneFlagSet) {
    Prefs prefs;
    // One store serves the whole sequence, so each selection has to clear the flag left by the one
    // before, or the sum would be 2. Indices that are not kHuntScene, 0 and 5 included, fall to
    // Survive.
    for (int index : {1, 2, 1, 0, 5}) {
        selectGameMode(prefs, index);
        EXPECT_EQ(prefs.get(keys::kHunt) + prefs.get(keys::kSurvive), 1) << index;
        EXPECT_EQ(currentMode(prefs), index == kHuntScene ? GameMode::Hunt : GameMode::Survive) << index;
    }
}

struct BestCase {
    bool stored;
    int best, result, shown;
};

class BestResultTest : public ::testing::TestWithParam<BestCase> {};

// The stored best is replaced only when beaten; the screen shows the best including this game.
TEST_P(BestResultTest, KeepsTheHigher) {
    const BestCase c = GetParam();
    Prefs prefs;
    if (c.stored) prefs.set(keys::kBestHunt, c.best);
    EXPECT_EQ(keepBestResult(prefs, keys::kBestHunt, c.result), c.shown);
    EXPECT_EQ(prefs.get(keys::kBestHunt), c.shown);
    // A first result of 0 does not beat the default, so the key stays absent; a first result of 15
    // creates it.
    EXPECT_EQ(prefs.has(keys::kBestHunt), c.stored || c.result > 0);
}

// In the last row 0 beats a stored -5 and replaces it, so the comparison is with the stored value
// and not with zero.
INSTANTIATE_TEST_SUITE_P(Results, BestResultTest,
                         ::testing::Values(BestCase{false, 0, 0, 0}, BestCase{false, 0, 15, 15},
                                           BestCase{true, 30, 30, 30}, BestCase{true, 30, 25, 30},
                                           BestCase{true, 30, 45, 45}, BestCase{true, -5, 0, 0}));

struct DailyBestCase {
    const char* what;
    int storedDay, storedBest; // 0, 0: none stored
    int day, seconds;
    int shown;
};

class DailyBestTest : public ::testing::TestWithParam<DailyBestCase> {};

// The daily run keeps a best of its own day, apart from the Survive best, which it never touches.
TEST_P(DailyBestTest, KeepsTheDaysBestApartFromTheSurviveBest) {
    const DailyBestCase c = GetParam();
    Prefs prefs;
    prefs.set(keys::kBestSurvive, 500);
    if (c.storedDay != 0) {
        prefs.set(keys::kDailyBestDay, c.storedDay);
        prefs.set(keys::kDailyBest, c.storedBest);
    }
    EXPECT_EQ(keepDailyBest(prefs, c.day, c.seconds), c.shown);
    EXPECT_EQ(prefs.get(keys::kDailyBest), c.shown);
    EXPECT_EQ(prefs.get(keys::kDailyBestDay), c.day);
    EXPECT_EQ(prefs.get(keys::kBestSurvive), 500);
}

// The stored day decides before the seconds do: 300 from 20270101 loses to 60 on 20270102, while
// on the same day 80 holds against 60.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyBestTest,
    ::testing::Values(DailyBestCase{"first daily run", 0, 0, 20270102, 80, 80},
                      DailyBestCase{"beaten the same day", 20270102, 80, 20270102, 95, 95},
                      DailyBestCase{"not beaten the same day", 20270102, 80, 20270102, 60, 80},
                      DailyBestCase{"yesterday's best gives way", 20270101, 300, 20270102, 60, 60}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so spaces
        // and apostrophes go: "yesterday's best gives way" becomes "yesterdaysbestgivesway". The
        // names must still differ after this.
        std::string name = info.param.what;
        std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
        return name;
    });

} // namespace
} // namespace qt
