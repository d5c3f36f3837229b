// The player's settings in the preference store: defaults without keys, bad values refused with a
// log line, and only changed settings written.
#include "game/player_settings.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qt {
namespace {

// Each test gets its own store and log. The log's sink writes into errors through this, so a
// refused value can be counted as one line.
class PlayerSettingsTest : public ::testing::Test {
  protected:
    Prefs prefs;
    Log log;
    std::vector<std::string> errors;
    PlayerSettingsTest() {
        prefs.open("", nullptr);
        log.setSink([this](bool error, const std::string& line) {
            if (error) errors.push_back(line);
        });
    }
};

TEST_F(PlayerSettingsTest, AnEmptyStoreGivesTheGameAsDesignedAndSavingItWritesNothing) {
    const PlayerSettings s = PlayerSettings::load(prefs, log);
    EXPECT_EQ(s.lookSensitivity, 100);
    EXPECT_EQ(s.scopedSensitivity, 100);
    EXPECT_FALSE(s.invertLook);
    EXPECT_FALSE(s.leftHanded);
    EXPECT_EQ(s.bulletTimeCamera, int(BulletTimeCamera::Always));
    EXPECT_EQ(s.frameRateCap, 0);
    EXPECT_EQ(s.graphicsPreset, int(GraphicsPreset::High));
    EXPECT_EQ(s.soundVolume, 100);
    EXPECT_EQ(s.musicVolume, 100);
    EXPECT_FALSE(s.shotTrace);
    EXPECT_EQ(s.spottingAid, 0);
    // Saving compares with the settings passed second; here they are the same object, so no
    // difference is found. Defaults filled in on loading therefore never reach the store.
    s.save(prefs, s);
    EXPECT_TRUE(prefs.all().empty());
}

struct StoredCase {
    const char* key;
    int stored;
    bool accepted;
};

TEST_F(PlayerSettingsTest, StoredValuesAreReadOnlyWhenTheyFit) {
    // The rows sit at the edges: 25 is taken and 24 refused, volume 0 is taken and 101 refused. A
    // frame rate cap of 45 lies between accepted values but is still refused, so the cap is not a
    // plain range.
    const StoredCase cases[] = {
        {keys::kLookSensitivity, 25, true},   {keys::kLookSensitivity, 24, false},
        {keys::kLookSensitivity, 301, false}, {keys::kFrameRateCap, 120, true},
        {keys::kFrameRateCap, 45, false},     {keys::kBulletTimeCamera, 3, false},
        {keys::kGraphicsPreset, -1, false},   {keys::kSoundVolume, 0, true},
        {keys::kMusicVolume, 101, false},     {keys::kInvertLook, 2, false},
        {keys::kSpottingAid, 2, true},        {keys::kSpottingAid, 3, false},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        // Each row needs an empty store, or the keys of earlier rows would add to the count of 2
        // below.
        prefs.open("", nullptr);
        errors.clear();
        prefs.set(c.key, c.stored);
        PlayerSettings s = PlayerSettings::load(prefs, log);
        EXPECT_EQ(errors.size(), c.accepted ? 0u : 1u);
        const PlayerSettings loaded = s;
        s.shotTrace = !s.shotTrace; // the player changes another setting
        // A refused value was loaded as something else, but it is the same in both copies, so
        // saving sees no change there and does not overwrite the stored number.
        s.save(prefs, loaded);
        // A refused value is left where it is until the player picks one.
        EXPECT_EQ(prefs.get(c.key), c.stored);
        // The row's own key and the toggled shot trace, nothing more.
        EXPECT_EQ(prefs.all().size(), 2u);
    }
}

TEST_F(PlayerSettingsTest, SavingWritesTheChangedSettingsOnly) {
    const PlayerSettings loaded = PlayerSettings::load(prefs, log);
    PlayerSettings s = loaded;
    s.leftHanded = true;
    s.musicVolume = 40;
    s.save(prefs, loaded);
    EXPECT_EQ(prefs.all().size(), 2u);
    EXPECT_EQ(prefs.get(keys::kLeftHanded), 1);
    EXPECT_EQ(prefs.get(keys::kMusicVolume), 40);
    // The copy must be taken before the next change, because saving writes only what differs from
    // it.
    const PlayerSettings before = s;
    s.leftHanded = false; // back to the default: stored, so it no longer reads the old choice
    s.save(prefs, before);
    EXPECT_EQ(prefs.get(keys::kLeftHanded), 0);
    // The second save did not touch the music volume, so the 40 written by the first one is still
    // read.
    EXPECT_EQ(PlayerSettings::load(prefs, log).musicVolume, 40);
}

TEST(GraphicsDetailTest, HighDrawsTheValleyAsBeforeAndLowerPresetsDrawLess) {
    // High is pinned to exact numbers, while Medium and Low are held only to their order, so they
    // can be tuned without changing this test.
    const GraphicsDetail high = graphicsDetail(GraphicsPreset::High);
    EXPECT_EQ(high.shadowMapSize, 2048);
    EXPECT_FLOAT_EQ(high.vegetationDensity, 1);
    EXPECT_FLOAT_EQ(high.drawDistance, 2400);
    EXPECT_FLOAT_EQ(high.renderScale, 1);
    EXPECT_EQ(high.shadowFilterTaps, 4);
    const GraphicsDetail medium = graphicsDetail(GraphicsPreset::Medium);
    const GraphicsDetail low = graphicsDetail(GraphicsPreset::Low);
    EXPECT_LT(medium.shadowMapSize, high.shadowMapSize);
    EXPECT_LT(low.shadowMapSize, medium.shadowMapSize);
    EXPECT_LT(low.vegetationDensity, medium.vegetationDensity);
    EXPECT_LT(low.drawDistance, medium.drawDistance);
    // Fewer pixels, fewer shadow reads and coarser terrain: what makes Low cheap for a renderer.
    EXPECT_LT(medium.renderScale, high.renderScale);
    EXPECT_LT(low.renderScale, medium.renderScale);
    // A floor under the cheapest preset: at a scale of 0.5 per side, a quarter of the pixels are
    // drawn.
    EXPECT_GE(low.renderScale, 0.5f);
    // Only Low is compared with High here; Medium may use as many taps as either.
    EXPECT_LT(low.shadowFilterTaps, high.shadowFilterTaps);
    EXPECT_GT(medium.terrainErrorPixels, high.terrainErrorPixels);
    EXPECT_GT(low.terrainErrorPixels, medium.terrainErrorPixels);
}

} // namespace
} // namespace qt
