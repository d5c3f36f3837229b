// The floating health bar over an attack dinosaur.
#include "dinosaurs/dinosaur_scene.h"
#include "dinosaurs/health_bar.h"
#include "platform/core/ui.h"

namespace qt::testing {
namespace {

class HealthBarTest : public DinosaurSceneTest {
  protected:
    // Both pointers are plain and belong to scene objects, so a test that destroys the dinosaur
    // must not use them afterwards.
    HealthBarTest() {
        enter(kHuntScene);
        dino = &sendAttackDinosaur();
        bar = dino->object().findChild("HealthBar")->get<HealthBar>();
    }
    DianosurMoving* dino = nullptr;
    HealthBar* bar = nullptr;
};

struct Reading {
    float health;
    float fill;
    bool shown;
};

// The fill is health over 100, held at 1: 50 gives 0.5, and 150 still gives a full bar while helth
// keeps the 150.
TEST_F(HealthBarTest, FillFollowsHealthAndTheBarHidesWhenNoneIsLeft) {
    for (const Reading r : {Reading{100, 1, true}, Reading{50, 0.5f, true}, Reading{150, 1, true},
                            Reading{1, 0.01f, true}, Reading{0, 0, false}}) {
        // Each reading starts from a shown bar, so the hidden state seen at zero comes from that
        // frame alone.
        bar->object().setActive(true);
        dino->health = r.health;
        frames(1);
        EXPECT_FLOAT_EQ(bar->helth, r.health);
        EXPECT_NEAR(bar->fillImage->fillAmount(), r.fill, 1e-6f) << r.health;
        EXPECT_EQ(bar->object().activeSelf(), r.shown) << r.health;
    }
}

// Compared after each of three seconds of walking, so an offset that held only at the start would
// fail.
TEST_F(HealthBarTest, FloatsItsHeightAboveTheDinosaurWhereverItWalks) {
    EXPECT_GT(bar->raise, 5.0f) << "above the predator's head and its warning sign";
    for (int i = 0; i < 3; ++i) {
        frames(60);
        const Vec3 d = dino->object().position(), b = bar->object().position();
        EXPECT_NEAR(b.x, d.x, 1e-4f);
        EXPECT_NEAR(b.z, d.z, 1e-4f);
        EXPECT_NEAR(b.y, d.y + bar->raise, 1e-4f);
    }
}

// Each hit takes 50 of the 100 health, so the first leaves half a bar and the second hides it. The
// object stays in the scene, which is why it can be enabled again.
TEST_F(HealthBarTest, TwoHitsEmptyItAndAnEnabledBarFollowsAgain) {
    dino->dinoHitted(50);
    frames(1);
    EXPECT_FLOAT_EQ(bar->fillImage->fillAmount(), 0.5f);
    dino->dinoHitted(50);
    frames(1);
    EXPECT_FALSE(bar->object().activeSelf());
    // Enabling it begins a new follow routine.
    dino->health = 100;
    // Health is restored before this; with none left the bar would hide again in the next frame.
    bar->object().setActive(true);
    frames(1);
    EXPECT_TRUE(bar->object().activeSelf());
    EXPECT_FLOAT_EQ(bar->fillImage->fillAmount(), 1);
}

// A bar placed apart from its dinosaur hides itself once the dinosaur is gone.
TEST_F(HealthBarTest, HidesOnceItsDinosaurIsGone) {
    // Made without a parent, so destroying the dinosaur does not take the bar with it and the bar
    // has to notice the loss itself.
    Object* loose = engine.createObject("LooseBar");
    loose->setActive(false); // set up as scene data is, before it is enabled
    engine.createObject("Fill", loose)->add<Image>();
    loose->add<HealthBar>()->healthBarPlayer = &dino->object();
    loose->setActive(true);
    frames(1);
    EXPECT_TRUE(loose->activeSelf());
    engine.destroy(&dino->object());
    frames(2);
    EXPECT_FALSE(loose->activeSelf());
}

} // namespace
} // namespace qt::testing
