// Synthesised sounds, the screen overlays and the rifle's clips.
#include "art/overlays.h"
#include "art/rifle.h"
#include "art/sounds.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace qt::art {
namespace {

// Pins down synthesised sounds, overlay textures and rifle clips by measurable properties instead
// of stored reference output. The sounds go through one parameterised test, driven by a table that
// pairs each generator function with the length range it must meet. Overlays are probed at chosen
// pixels through alphaAt. Rifle clips are sampled through positionAt and compared with the rest
// pivots of the segments. The tests build their own assets and share no state, so their order does
// not matter.
struct SoundCase {
    const char* name;
    PcmClip (*make)();
    float minSeconds, maxSeconds;
};

// The table stores pointers to functions without parameters, so the variant number is bound here.
PcmClip case0() {
    return caseImpact(0);
}

class SynthesisedSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SynthesisedSound, IsAudibleUnclippedAndOfItsLength) {
    const SoundCase& c = GetParam();
    const PcmClip clip = c.make();
    ASSERT_GT(clip.sampleRate, 0);
    EXPECT_GE(clip.length(), c.minSeconds);
    EXPECT_LE(clip.length(), c.maxSeconds);
    int peak = 0;
    double energy = 0;
    for (std::int16_t s : clip.samples) {
        // The magnitude is taken as an int because that of -32768 does not fit in 16 bits.
        peak = std::max(peak, std::abs(int(s)));
        energy += double(s) * double(s);
    }
    EXPECT_LT(peak, 32000) << "headroom against clipping";
    EXPECT_GT(peak, 12000) << "loud enough to hear";
    // Root mean square catches what the peak misses: a single sample of 20000 in 44100 otherwise
    // silent ones passes the peak checks but gives only about 95 here.
    EXPECT_GT(std::sqrt(energy / double(clip.samples.size())), 150.0) << "not mostly silence";
    // Generates the clip a second time, so unseeded randomness or state kept between calls shows
    // up as a difference.
    EXPECT_EQ(clip.samples, c.make().samples) << "deterministic";
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, SynthesisedSound,
    ::testing::Values(
        SoundCase{"rifleShot", rifleShot, 1.5f, 3}, SoundCase{"boltStart", boltStart, 0.2f, 0.6f},
        SoundCase{"boltEnd", boltEnd, 0.2f, 0.6f}, SoundCase{"reloadStart", reloadStart, 0.2f, 0.6f},
        SoundCase{"reloadEnd", reloadEnd, 0.2f, 0.6f}, SoundCase{"caseImpact", case0, 0.2f, 0.8f},
        SoundCase{"bulletHitBody", bulletHitBody, 0.1f, 0.6f},
        SoundCase{"bulletHitGround", bulletHitGround, 0.2f, 0.8f}, SoundCase{"dinoRoar", dinoRoar, 1.5f, 3},
        SoundCase{"dinoDeath", dinoDeath, 1.2f, 3}, SoundCase{"bigDinoDeath", bigDinoDeath, 2, 4},
        SoundCase{"buttonClick", buttonClick, 0.03f, 0.2f}, SoundCase{"gameOverMusic", gameOverMusic, 5, 10},
        SoundCase{"ambience", ambience, 8, 15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ambience, LoopsWithoutAClick) {
    const PcmClip clip = ambience();
    // On repeat the last sample is followed by the first, so their difference is the step heard at
    // the seam.
    const int seam = std::abs(int(clip.samples.back()) - int(clip.samples.front()));
    int typicalStep = 0;
    // Starts at 1 because each step looks back one sample. The stride of 97 checks only a spread
    // of neighbouring pairs, and the seam is held to the largest step among them.
    for (size_t i = 1; i < clip.samples.size(); i += 97)
        typicalStep = std::max(typicalStep, std::abs(int(clip.samples[i]) - int(clip.samples[i - 1])));
    EXPECT_LE(seam, typicalStep);
}

TEST(CaseImpact, VariantsSoundDifferent) {
    EXPECT_NE(caseImpact(0).samples, caseImpact(1).samples);
    EXPECT_NE(caseImpact(1).samples, caseImpact(2).samples);
}

// A pixel's alpha: the last channel, or a coverage texture's only one.
std::uint8_t alphaAt(const Texture& t, int x, int y) {
    const size_t channels = size_t(t.channels);
    // Rows are stored one after another. With one channel and a width of 640, pixel (320, 180) is
    // at 180 * 640 + 320 = 115520; with four channels, pixel (1, 0) has its alpha at 1 * 4 + 3 =
    // 7. Coordinates are not range-checked.
    return t.rgba[(size_t(y) * size_t(t.width) + size_t(x)) * channels + channels - 1];
}

TEST(ScopeLens, BlackAroundAClearLensWithAReticle) {
    const Texture t = scopeLens(640, 360);
    ASSERT_EQ(t.channels, 1) << "coverage only: the HUD draws it black";
    ASSERT_EQ(t.rgba.size(), size_t(640 * 360));
    EXPECT_EQ(alphaAt(t, 0, 0), 255);
    EXPECT_EQ(alphaAt(t, 639, 359), 255);
    EXPECT_EQ(alphaAt(t, 320 - 170, 180), 255) << "past the lens edge at the side";
    EXPECT_GT(alphaAt(t, 320, 180), 200) << "the cross at the centre";
    // This point is about 71 pixels from the centre, inside the lens but off both lines of the
    // cross.
    EXPECT_EQ(alphaAt(t, 320 + 50, 180 + 50), 0) << "clear glass between the lines";
}

TEST(Crosshair, MarksTheCentreAndLeavesCornersClear) {
    const Texture t = crosshair(64);
    EXPECT_GT(alphaAt(t, 32, 32), 150);
    EXPECT_EQ(alphaAt(t, 0, 0), 0);
    EXPECT_EQ(alphaAt(t, 63, 63), 0);
    EXPECT_EQ(alphaAt(t, 38, 38), 0) << "open between the arms";
    EXPECT_GT(alphaAt(t, 32, 8), 150) << "an arm";
}

// Local position of a segment in a clip at normalised time (keys are evenly spaced).
Vec3 positionAt(const SegmentModel& m, const char* clip, const char* segment, float normalised) {
    const SegmentClip* c = m.clip(clip);
    const int s = m.find(segment);
    for (const SegmentTrack& t : c->tracks)
        if (t.segment == s) {
            // With 5 keys, 0.35 becomes 0.35 * 4 = 1.4, which is 40 % of the way from key 1 to key
            // 2.
            const float f = normalised * float(t.keys.size() - 1);
            // Capping at the second-last key keeps i + 1 valid at time 1.0: with 5 keys, f is 4, i
            // is 3 and the blend weight is 1, which gives the last key. A track needs at least two
            // keys.
            const size_t i = std::min(size_t(f), t.keys.size() - 2);
            return glm::mix(t.keys[i].position, t.keys[i + 1].position, f - float(i));
        }
    // A segment without a track in this clip counts as resting at its pivot.
    return m.segments[size_t(s)].pivot;
}

TEST(Rifle, ClipsMoveTheBoltAndTheMagazineWhenTheRifleExpects) {
    const RifleModel rifle = makeRifle();
    const SegmentModel& m = rifle.model;
    // Fatal on a missing clip, because the lines below and positionAt dereference the result of
    // the lookup unchecked.
    for (const char* name : {"Idle", "Shoot", "Reload", "Bolt"})
        ASSERT_NE(m.clip(name), nullptr) << name;
    EXPECT_TRUE(m.clip("Idle")->loop);
    EXPECT_FALSE(m.clip("Bolt")->loop);
    EXPECT_FALSE(m.clip("Reload")->loop);
    const Vec3 boltRest = m.segments[size_t(m.find("Bolt"))].pivot;
    // The case is thrown out at 35 % of the bolt clip: the bolt is drawn back by then, and home at the end.
    EXPECT_LT(positionAt(m, "Bolt", "Bolt", 0.35f).z, boltRest.z - 0.05f);
    EXPECT_NEAR(glm::length(positionAt(m, "Bolt", "Bolt", 1.0f) - boltRest), 0.0f, 1e-3f);
    // The magazine is out mid-reload and seated again when the reload counts as done (80 %).
    const Vec3 magRest = m.segments[size_t(m.find("Magazine"))].pivot;
    EXPECT_LT(positionAt(m, "Reload", "Magazine", 0.45f).y, magRest.y - 0.15f);
    EXPECT_NEAR(glm::length(positionAt(m, "Reload", "Magazine", 0.8f) - magRest), 0.0f, 0.01f);
    EXPECT_GT(rifle.muzzle.z, rifle.eyepiece.z + 0.8f);
    EXPECT_LE(m.triangles(), 1500);
}

} // namespace
} // namespace qt::art
