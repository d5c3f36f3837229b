/*
 * Plays named clips on a ClipPlayer over frames of 0.1 s and checks its clock, its playing flags
 * and the pose it writes. Each clip slides one child object along x at constant speed, so the
 * position shows which clips ran, for how long and at what blend weight. play() and crossFade()
 * change the player at once, while time and pose move on only in engine frames.
 */
#include "platform/animation/animation_system.h"
#include "platform/animation/clip_player.h"
#include "platform/core/engine.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

constexpr float kFrame = 0.1f;

// A clip that slides the bolt from `from` to `to` along x.
std::shared_ptr<AnimationClip> boltClip(const std::string& name, float length, float from, float to) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->track("Bolt").position.key(0, {from, 0, 0}).key(length, {to, 0, 0});
    return clip;
}

// The rifle of the game: idle loops, shoot and bolt play once.
class ClipPlayerTest : public ::testing::Test {
  protected:
    ClipPlayerTest() {
        engine.addSystem<AnimationSystem>();
        rifle = engine.createObject("Rifle");
        bolt = engine.createObject("Bolt", engine.createObject("Body", rifle));
        player = rifle->add<ClipPlayer>();
        // The first clip added becomes the default, which later tests rely on. The second argument
        // makes it loop; the two clips below omit it and play once.
        player->addClip(boltClip("Idle", 2.0f, 0, 0), true);
        player->addClip(boltClip("Shoot", 0.5f, 0, 0.1f));
        // At one unit per second the bolt's x equals the clip's seconds, and also its normalized
        // time.
        player->addClip(boltClip("Bolt", 1.0f, 0, 1));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(kFrame);
    }

    Engine engine;
    Object* rifle = nullptr;
    Object* bolt = nullptr;
    ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, NormalizedTimeRunsToOneAndAPlayedThroughClipHoldsIt) {
    ASSERT_TRUE(player->play("Bolt"));
    frames(4);
    EXPECT_NEAR(player->normalizedTime("Bolt"), 0.4f, 1e-4);
    EXPECT_NEAR(bolt->localPosition().x, 0.4f, 1e-4);
    // This makes 1.2 s in total, past the clip's end. It stops playing, but its time holds at 1
    // and does not rewind.
    frames(8);
    EXPECT_FALSE(player->isPlaying("Bolt"));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->normalizedTime("Bolt"), 1.0f);
    frames(5);
    EXPECT_EQ(player->normalizedTime("Bolt"), 1.0f);
    EXPECT_NEAR(bolt->localPosition().x, 1.0f, 1e-4);

    ASSERT_TRUE(player->play("Bolt")); // played again: from the start
    EXPECT_EQ(player->normalizedTime("Bolt"), 0.0f);
    EXPECT_TRUE(player->isPlaying("Bolt"));
}

TEST_F(ClipPlayerTest, PlayingThePlayingClipEveryFrameLetsItRun) {
    // play() without a name starts the default clip, so it has to be chosen first.
    player->setDefaultClip("Bolt");
    player->play();
    for (int i = 0; i < 5; ++i) {
        // A call on the clip that is already running leaves its time alone. Were it a restart, the
        // time would never get beyond one frame, 0.1, instead of reaching 0.5.
        player->play(); // as the rifle does while it works the bolt
        frames(1);
    }
    EXPECT_NEAR(player->normalizedTime("Bolt"), 0.5f, 1e-4);
}

TEST_F(ClipPlayerTest, ALoopingClipWrapsItsNormalizedTime) {
    player->play("Idle");
    // 2.5 s into a 2 s loop leaves 0.5 s, and 0.5 / 2 = 0.25.
    frames(25);
    EXPECT_TRUE(player->isPlaying("Idle"));
    EXPECT_NEAR(player->normalizedTime("Idle"), 0.25f, 1e-3);
}

TEST_F(ClipPlayerTest, CrossFadeBlendsThenStopsTheOthers) {
    player->play("Shoot");
    frames(1);
    ASSERT_TRUE(player->crossFade("Bolt", 0.2f));
    frames(1); // half way: the shoot at 0.2 s (bolt at 0.04) blended with the
               // bolt clip at 0.1 s (0.1)
    EXPECT_TRUE(player->isPlaying("Shoot"));
    EXPECT_TRUE(player->isPlaying("Bolt"));
    EXPECT_NEAR(bolt->localPosition().x, 0.5f * 0.04f + 0.5f * 0.1f, 1e-4);
    // The 0.2 s fade is now complete, so Bolt alone sets the pose: 0.2 s into its slide, x is 0.2.
    frames(1);
    EXPECT_FALSE(player->isPlaying("Shoot"));
    EXPECT_EQ(player->normalizedTime("Shoot"), 0.0f) << "a clip faded out is stopped and rewound";
    EXPECT_TRUE(player->isPlaying("Bolt"));
    EXPECT_NEAR(player->normalizedTime("Bolt"), 0.2f, 1e-4);
    EXPECT_NEAR(bolt->localPosition().x, 0.2f, 1e-4);
}

TEST_F(ClipPlayerTest, PlayStopsTheOthersAndStopRewindsAll) {
    player->play("Idle");
    frames(3);
    player->play("Shoot");
    // No frame has run since play(), so the other clip is stopped by the call itself.
    EXPECT_FALSE(player->isPlaying("Idle"));
    frames(1);
    player->stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->normalizedTime("Shoot"), 0.0f);
}

TEST_F(ClipPlayerTest, MissingClipNamesAreAnsweredNotFatal) {
    EXPECT_FALSE(player->hasClip("Reload"));
    EXPECT_FALSE(player->play("Reload"));
    EXPECT_FALSE(player->crossFade("Reload", 0.5f));
    EXPECT_FALSE(player->playQueued("Reload"));
    EXPECT_FALSE(player->setDefaultClip("Reload"));
    EXPECT_FALSE(player->isPlaying("Reload"));
    EXPECT_EQ(player->normalizedTime("Reload"), 0.0f);
    EXPECT_EQ(player->length("Reload"), 0.0f);
    // The refused name did not replace the default.
    EXPECT_EQ(player->defaultClip(), "Idle");
    EXPECT_NO_FATAL_FAILURE(player->stop("Reload"));
}

TEST_F(ClipPlayerTest, TheDefaultClipStartsWithThePlayerAndQueuedClipsFollow) {
    Object* other = engine.createObject("Enemy");
    // Kept inactive while clips are added, so that activation finds a default clip to start.
    other->setActive(false);
    auto* enemy = other->add<ClipPlayer>();
    enemy->addClip(boltClip("Idle", 1.0f, 0, 0), true);
    enemy->addClip(boltClip("Run", 1.0f, 0, 0), true);
    other->setActive(true);
    EXPECT_TRUE(enemy->isPlaying("Idle")) << "the first clip is the default and plays automatically";

    player->play("Shoot");
    ASSERT_TRUE(player->playQueued("Idle"));
    // At 0.3 s the 0.5 s shot is still running and the queued clip waits; at 0.6 s the shot has
    // ended and Idle has taken over.
    frames(3);
    EXPECT_TRUE(player->isPlaying("Shoot"));
    EXPECT_FALSE(player->isPlaying("Idle"));
    frames(3);
    EXPECT_FALSE(player->isPlaying("Shoot"));
    EXPECT_TRUE(player->isPlaying("Idle"));
}

} // namespace
} // namespace qt
