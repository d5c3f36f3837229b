// The player's aiming and bullet-time settings in a Hunt scene, stored before the scene starts
// as a player who set them earlier would have them.
#include "game/player_settings.h"
#include "platform/core/game_time.h"
#include "platform/core/prefs.h"
#include "scene_fixture.h"

namespace qt::testing {
namespace {

class ComfortSettingsTest : public SceneTest {
  protected:
    void enterHunt(std::initializer_list<std::pair<const char*, int>> stored) {
        for (const auto& [key, value] : stored)
            engine.prefs.set(key, value);
        enter(1);
        frames(30); // the rifle rises and the first shot's fire-rate window passes
    }
    Object& dinoTemplate() const { return *DinosaurSpawn::instance->dinoObject; }
    void fireAt(Object& dino) {
        look().lookTowards(dino.child(0)->position());
        frames(2);
        controls().fireButtonClicked();
        frames(1);
    }
    // One finger down somewhere on the world in the next frame.
    void tapNextFrame() {
        engine.onCollectInput = [this] {
            engine.input.feedTouch(3, TouchPhase::Began, {200, 200});
            engine.onCollectInput = nullptr;
        };
    }
};

struct CameraCase {
    const char* name;
    int mode;          // BulletTimeCamera
    float health;      // of the dinosaur before the shot
    bool takesTheView; // the shot rides in bullet time
};

TEST_F(ComfortSettingsTest, TheBulletTimeChoiceDecidesWhichShotsRideAndEveryHitStillCounts) {
    const CameraCase cases[] = {
        {"always, a wounding hit", 0, 100, true},
        {"kill shots only, a wounding hit", 1, 100, false},
        {"kill shots only, the killing hit", 1, 50, true},
        {"off, the killing hit", 2, 50, false},
    };
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(c.name);
        enterHunt({{keys::kBulletTimeCamera, c.mode}});
        Object* dino = dinosaurAhead(dinoTemplate(), 140);
        auto& struck = *dino->get<DianosurMoving>();
        struck.health = c.health;
        fireAt(*dino);
        EXPECT_TRUE(manager().bulletMoving); // the controls lock either way
        EXPECT_EQ(!viewCamera().enabled(), c.takesTheView);
        if (c.takesTheView) {
            EXPECT_LT(engine.time.timeScale(), 0.6f);
        } else {
            EXPECT_FLOAT_EQ(engine.time.timeScale(), 1.0f);
        }
        ASSERT_TRUE(framesUntil([&] { return struck.health < c.health; }, 600));
        EXPECT_FLOAT_EQ(struck.health, c.health - 50);
        if (!c.takesTheView) {
            EXPECT_TRUE(viewCamera().enabled());
        }
        engine.destroy(dino);
        frames(1);
    }
}

TEST_F(ComfortSettingsTest, ATapHandsTheViewBackAtNormalSpeedAndTheHitStillLands) {
    enterHunt({});
    Object* dino = dinosaurAhead(dinoTemplate(), 140);
    const auto& struck = *dino->get<DianosurMoving>();
    fireAt(*dino);
    ASSERT_FALSE(viewCamera().enabled());
    tapNextFrame();
    frames(1);
    EXPECT_TRUE(logged("bullet time skipped"));
    EXPECT_TRUE(viewCamera().enabled());
    EXPECT_FALSE(named("ActionCamera")->get<Camera>()->enabled());
    EXPECT_FLOAT_EQ(engine.time.timeScale(), 1.0f);
    // The rest of the shot stays with the player: the later detection takes nothing back.
    ASSERT_TRUE(framesUntil([&] { return struck.health < 100; }, 600));
    EXPECT_FLOAT_EQ(struck.health, 50);
    EXPECT_TRUE(hud().hitted);
    EXPECT_TRUE(viewCamera().enabled());
}

struct LookCase {
    const char* name;
    int lookSensitivity, scopedSensitivity, invert;
    bool scoped;
    Vec2 look; // the look input of a 10 px drag right and up, in drag pixels' worth of input
};

TEST_F(ComfortSettingsTest, LookSpeedScopeSpeedAndInversionScaleTheDragsLookInput) {
    const LookCase cases[] = {
        {"as designed", 100, 100, 0, false, {10, 10}},
        {"double speed", 200, 100, 0, false, {20, 20}},
        {"inverted", 100, 100, 1, false, {10, -10}},
        {"scope speed ignored without the scope", 100, 50, 0, false, {10, 10}},
        {"half scope speed with the scope up", 100, 50, 0, true, {5, 5}},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        enterHunt({{keys::kLookSensitivity, c.lookSensitivity},
                   {keys::kScopedSensitivity, c.scopedSensitivity},
                   {keys::kInvertLook, c.invert}});
        gun().Zooming = c.scoped;
        int frame = 0;
        engine.onCollectInput = [&] {
            engine.input.feedTouch(1, frame == 0 ? TouchPhase::Began : TouchPhase::Moved,
                                   frame == 0 ? Vec2(600, 300) : Vec2(610, 310));
            ++frame;
        };
        frames(2);
        engine.onCollectInput = nullptr;
        EXPECT_NEAR(look().mouseDirection.x, c.look.x * controls().TouchSensMult, 1e-6f);
        EXPECT_NEAR(look().mouseDirection.y, c.look.y * controls().TouchSensMult, 1e-6f);
    }
}

} // namespace
} // namespace qt::testing
