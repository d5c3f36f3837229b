// When the spotting aid marks: by itself in an installation's first rounds, then as the player sets it.
#include "sniper/spotting_aid.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

TEST(SpottingAidTest, ShowsInTheFirstRoundsThenAsSet) {
    struct Case {
        SpottingAidSetting setting;
        int round;
        bool shows;
    };
    const Case cases[] = {
        {SpottingAidSetting::FirstRounds, 1, true},  {SpottingAidSetting::FirstRounds, 3, true},
        {SpottingAidSetting::FirstRounds, 4, false}, {SpottingAidSetting::On, 40, true},
        {SpottingAidSetting::Off, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spottingAidShows(int(c.setting), c.round, 3), c.shows)
            << int(c.setting) << " round " << c.round;
}

} // namespace
} // namespace qt
