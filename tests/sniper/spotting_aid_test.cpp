// When the spotting aid marks: by itself in an installation's first rounds, then as the player sets it.
#include "dinosaurs/dinosaur_spawn.h"
#include "scene_fixture.h"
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

class SpottingAidSceneTest : public testing::SceneTest {
  protected:
    SpottingAid& aid() const { return *SpottingAid::instance; }
    bool marks(const Object* dinosaur) const {
        for (const Handle<Object>& m : aid().marked)
            if (m.get() == dinosaur) return true;
        return false;
    }
};

TEST_F(SpottingAidSceneTest, ADinosaurInTheOpenIsMarkedButNeverUnderAControlOrOutsideTheGlass) {
    engine.input.setScreenSize(1280, 720);
    enter(1);
    frames(30);
    Object* dino = dinosaurAhead(*DinosaurSpawn::instance->dinoObject, 150, 40);
    frames(2);
    ASSERT_TRUE(marks(dino)) << "in view, first seconds";
    // Behind a control the mark would sit on the control: it is left out there.
    const std::vector<Handle<Object>> widgets = aid().avoid;
    aid().avoid = {named("PlayControls")}; // the holder of the controls spans the screen
    frames(1);
    EXPECT_FALSE(marks(dino));
    aid().avoid = widgets;
    frames(1);
    EXPECT_TRUE(marks(dino));
    // With the scope up, only inside its glass: 40 m aside at 150 m is outside it.
    controls().zoomButtonClicked();
    frames(60);
    EXPECT_FALSE(marks(dino));
}

} // namespace
} // namespace qt
