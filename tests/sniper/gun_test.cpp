// The rifle's cycle, scope and sound in a Hunt scene, aimed at empty sky so shots hit nothing.
#include "platform/animation/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_time.h"
#include "platform/core/gui.h"
#include "platform/core/json_inspector.h"
#include "platform/core/texture.h"
#include "scene_fixture.h"
#include "sniper/gun_handdle.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace qt::testing {
namespace {

// Drives the rifle through its states by hand: a test sets fields of the gun or calls the handler
// on the player, then runs frames until the expected state comes up. A shot leads to cooling down,
// then bolting, then ready, with a reload in between when the magazine is empty. Clip counts the
// magazine and AmmoIn the chamber, and the bolt moves one cartridge from the first to the second.
// A miss costs a life when the bolt is done, so the life count shows when a shot was reported.
class GunTest : public SceneTest {
  protected:
    void SetUp() override {
        enter(1);
        frames(30); // past the first fire-rate window
        look().aimAt(0, 45);
    }
    GunHanddle& handle() const { return *named("Player")->get<GunHanddle>(); }
    // Frames until the rifle is ready with a cartridge chambered.
    bool untilChambered() {
        // Both conditions are needed: a dry rifle also comes back to kReady, but with AmmoIn at 0.
        return framesUntil([&] { return gun().gunState == kReady && gun().AmmoIn == 1; }, 600);
    }
};

TEST_F(GunTest, OneShotCoolsDownBoltsThrowsACaseAndReportsAtTheBoltsEnd) {
    Gun& g = gun();
    const int clip = g.Clip;
    handle().Shoot();
    EXPECT_EQ(g.gunState, kCoolingDown);
    EXPECT_EQ(g.AmmoIn, 0);
    EXPECT_TRUE(g.object().get<AudioSource>()->isPlaying());
    frames(45); // 0.75 s: still cooling
    EXPECT_EQ(g.gunState, kCoolingDown);
    // 45 frames have passed without the bolt and at most 10 more are allowed, which holds the
    // cool-down to between 0.75 s and about 0.92 s.
    ASSERT_TRUE(framesUntil([&] { return g.gunState == kBolting; }, 10));
    EXPECT_EQ(g.Clip, clip - 1);
    EXPECT_EQ(hud().totalLifes, 3);
    ASSERT_TRUE(framesUntil([&] { return g.boltout; }, 120));
    EXPECT_NE(named("Case"), nullptr) << "the bolt throws the case out";
    ASSERT_TRUE(untilChambered());
    EXPECT_EQ(hud().totalLifes, 2) << "a shot at nothing costs a life once the bolt is done";
}

// Frame by frame through the bolt clip: the case flies on the first frame past 35 % of it and the
// shot is settled on the first frame past 90 %, not a frame earlier. The rifle decides on the clip
// time the frame before left, since clips advance after the behaviours' update.
TEST_F(GunTest, TheShotIsSettledOnTheFirstFramePastNinetyPercentOfTheBolt) {
    Gun& g = gun();
    const ClipPlayer& clips = *g.object().get<ClipPlayer>();
    handle().Shoot();
    ASSERT_TRUE(framesUntil([&] { return g.gunState == kBolting; }, 120));
    ASSERT_GE(clips.length(g.BoltPose), 0.5f) << "long enough for frames between 80 % and 90 %";
    float seen = clips.normalizedTime(g.BoltPose); // what the rifle reads in the coming frame
    int settledFrames = 0;
    for (int frame = 0; frame < 600 && g.gunState == kBolting; ++frame) {
        SCOPED_TRACE("bolt clip at " + std::to_string(seen));
        const bool threw = g.boltout;
        frames(1);
        EXPECT_EQ(g.boltout && !threw, !threw && seen > g.BoltTime) << "the case, once, past the bolt time";
        const bool settled = g.gunState != kBolting;
        EXPECT_EQ(settled, seen > 0.9f) << "settled exactly when the bolt is done";
        EXPECT_EQ(hud().totalLifes, settled ? 2 : 3);
        EXPECT_EQ(g.AmmoIn, settled ? 1 : 0);
        settledFrames += settled;
        seen = clips.normalizedTime(g.BoltPose);
    }
    EXPECT_EQ(settledFrames, 1);
    EXPECT_EQ(g.gunState, kReady);
}

TEST_F(GunTest, ALastCartridgeGoesStraightToReloadAndIsReportedAfterReloadAndBolt) {
    Gun& g = gun();
    // The first bolt chambers this last cartridge, so the rifle can fire once more with Clip at 0.
    // The shot after that leaves nothing to chamber and leads to the reload.
    g.Clip = 1;
    handle().Shoot();
    ASSERT_TRUE(untilChambered());
    EXPECT_EQ(g.Clip, 0);
    EXPECT_EQ(hud().totalLifes, 2);
    handle().Shoot(); // the chambered cartridge of an empty magazine
    EXPECT_EQ(g.gunState, kNeedsReload);
    ASSERT_TRUE(framesUntil([&] { return g.gunState == kReloading; }, 5));
    ASSERT_TRUE(framesUntil([&] { return g.gunState == kBolting; }, 600));
    EXPECT_EQ(g.Clip, g.ClipSize - 1) << "the reload fills the magazine, the bolt takes one";
    EXPECT_EQ(hud().totalLifes, 2) << "not reported before the bolt after the reload";
    ASSERT_TRUE(untilChambered());
    EXPECT_EQ(hud().totalLifes, 1);
}

TEST_F(GunTest, ReloadWithoutEndlessAmmoTakesWhatThePackHolds) {
    Gun& g = gun();
    g.InfinityAmmo = false;
    // 20 spare cartridges do not fill a magazine of 30: all 20 go in, the pack drops to 0, and the
    // bolt then chambers one, which leaves 19.
    g.AmmoPack = 20;
    g.ClipSize = 30;
    g.Reload();
    EXPECT_EQ(g.gunState, kNeedsReload);
    EXPECT_EQ(g.AmmoIn, 0);
    ASSERT_TRUE(framesUntil([&] { return g.gunState == kBolting; }, 600));
    EXPECT_EQ(g.AmmoPack, 0);
    EXPECT_EQ(g.Clip, 19);

    // Dry: no spare cartridges, the rifle toggles between ready and needing a reload.
    ASSERT_TRUE(untilChambered());
    g.Clip = 0;
    g.AmmoIn = 0;
    frames(1);
    EXPECT_EQ(g.gunState, kNeedsReload);
    frames(1);
    EXPECT_EQ(g.gunState, kReady);
    // With the chamber empty the press is refused although the state is kReady.
    handle().Shoot();
    EXPECT_NE(g.gunState, kCoolingDown);
}

TEST_F(GunTest, ScopeStepsStayWithinTheListAndTheViewEasesToTheStep) {
    Gun& g = gun();
    struct Case {
        int from, delta, expected;
    };
    const int last = int(g.ZoomFOVLists.size()) - 1;
    for (const Case& c : {Case{0, -1, 0}, Case{0, 1, 1}, Case{last, 1, last}, Case{last, -1, last - 1}}) {
        g.IndexZoom = c.from;
        handle().ZoomAdjust(c.delta);
        EXPECT_EQ(g.IndexZoom, c.expected) << c.from << " by " << c.delta;
    }
    g.IndexZoom = 2;
    g.Active = false;
    g.ZoomDelta(1);
    EXPECT_EQ(g.IndexZoom, 2) << "an inactive rifle keeps its step";
    g.Active = true;

    g.IndexZoom = last;
    g.ZoomToggle();
    EXPECT_EQ(g.IndexZoom, 0);
    EXPECT_FALSE(g.Zooming);

    g.IndexZoom = 3;
    g.Zooming = true;
    const float f = g.ZoomFOVLists[3];
    frames(2); // the look controller gets the scope's sensitivity from the frame after
    EXPECT_TRUE(named("ScopeLens")->activeSelf());
    frames(120);
    EXPECT_NEAR(look().sensitivityXMult, g.MouseSensitiveZoom, 1e-5f);
    EXPECT_LT(g.MouseSensitiveZoom, g.MouseSensitive);
    EXPECT_NEAR(scenePixelsMovedBy(40) / 40, 1.0f, 0.05f) << "slowed so that the world keeps to the finger";
    EXPECT_TRUE(look().Noise);
    EXPECT_FALSE(named("RifleCamera")->get<Camera>()->enabled()) << "the rifle hides behind the scope";
    frames(120);
    EXPECT_NEAR(viewCamera().fieldOfView, f, 0.01f);

    g.Zooming = false;
    frames(120);
    EXPECT_NEAR(viewCamera().fieldOfView, g.fovTemp, 0.01f);
    EXPECT_FALSE(named("ScopeLens")->activeSelf());
    EXPECT_FLOAT_EQ(look().sensitivityXMult, g.MouseSensitive);
    EXPECT_TRUE(named("RifleCamera")->get<Camera>()->enabled());
}

TEST_F(GunTest, AnEmptyScopeListShowsTheLensAndKeepsTheView) {
    Gun& g = gun();
    // Without a list there is no step to read, so the field of view stays at fovTemp and the
    // sensitivity keeps the value it had before the scope was raised.
    g.ZoomFOVLists.clear();
    const float sensitivity = g.MouseSensitiveZoom;
    g.Zooming = true;
    frames(30);
    EXPECT_TRUE(named("ScopeLens")->activeSelf());
    EXPECT_FLOAT_EQ(viewCamera().fieldOfView, g.fovTemp);
    EXPECT_FLOAT_EQ(g.MouseSensitiveZoom, sensitivity);
}

TEST_F(GunTest, TheRiflesPitchFollowsTheTimeScaleButNotBelowAHalf) {
    auto* source = gun().object().get<AudioSource>();
    // At scale 0.2 the pitch is held at 0.5; at 0.8 it equals the scale.
    for (const auto& [scale, pitch] : {std::pair{0.2f, 0.5f}, {0.8f, 0.8f}}) {
        manager().gamePaused = true; // the action camera leaves a held game's time scale alone
        engine.time.setTimeScale(scale);
        frames(1);
        EXPECT_FLOAT_EQ(source->pitch, pitch) << "time scale " << scale;
    }
}

TEST_F(GunTest, OffsetBendsTheBulletOnTheWorldAxes) {
    Gun& g = gun();
    look().aimAt(0, 0);
    frames(1);
    const Vec3 view = viewCamera().object().forward();
    g.Offset = {2, -1};
    handle().Shoot();
    Object* bullet = nullptr;
    // No frame runs between the shot and this search, so the bullet still has its launch
    // direction. The template has the same name and must be passed over.
    for (Object* o : engine.objects())
        if (o->name == "Bullet" && !engine.isTemplate(*o)) bullet = o;
    ASSERT_NE(bullet, nullptr);
    // Offset counts in thousandths of the unit view vector: 2 and -1 become 0.002 and -0.001 on
    // world x and y.
    const Vec3 expected = glm::normalize(view + Vec3(0.002f, -0.001f, 0));
    // The tolerance has to be this small: a bullet that ignored Offset would still give a dot
    // product only about 0.0000025 below 1.
    EXPECT_NEAR(glm::dot(bullet->forward(), expected), 1.0f, 1e-6f);
}

// The cross is drawn over the whole canvas: it stands down while a panel holds play and while
// the HUD has put it away for the revive offer.
TEST_F(GunTest, TheCrosshairIsNotDrawnOverThePausePanelOrTheReviveOffer) {
    const auto drawn = [&] {
        frames(1);
        const auto& draws = engine.gui.draws();
        return std::any_of(draws.begin(), draws.end(),
                           [&](const Gui::Draw& d) { return d.texture == gun().CrosshairImg; });
    };
    ASSERT_TRUE(drawn());
    manager().pauseButtonClicked();
    EXPECT_FALSE(drawn()) << "the pause panel";
    manager().gamePaused = false;
    engine.time.setTimeScale(1);
    EXPECT_TRUE(drawn());
    hud().CrossHair->setActive(false); // as the revive offer's loss hiding leaves it
    EXPECT_FALSE(drawn()) << "the revive offer";
}

TEST_F(GunTest, TheDumpNamesTheCrosshairAndEverySound) {
    Gun& g = gun();
    const nlohmann::json fields = fieldsToJson(g);
    const std::pair<const char*, std::string> shown[] = {
        {"CrosshairImg", g.CrosshairImg ? g.CrosshairImg->name : ""},
        {"SoundGunFire", g.SoundGunFire ? g.SoundGunFire->name : ""},
        {"SoundBoltEnd", g.SoundBoltEnd ? g.SoundBoltEnd->name : ""},
        {"SoundBoltStart", g.SoundBoltStart ? g.SoundBoltStart->name : ""},
        {"SoundReloadStart", g.SoundReloadStart ? g.SoundReloadStart->name : ""},
        {"SoundReloadEnd", g.SoundReloadEnd ? g.SoundReloadEnd->name : ""},
    };
    for (const auto& [field, name] : shown) {
        SCOPED_TRACE(field);
        ASSERT_TRUE(fields.contains(field));
        ASSERT_FALSE(name.empty()) << "the rig sets it";
        EXPECT_EQ(fields[field], name);
    }
}

} // namespace
} // namespace qt::testing
