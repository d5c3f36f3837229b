/*
 * Checks the play, pause and stop behaviour of AudioSource twice: with silent output, where the
 * frame times passed to the engine move the position exactly, and on a real OpenAL device, where
 * the mixer does and the checks use loose bounds. A test changes the source, runs frames and then
 * reads isPlaying, isPaused and time. The silent tests share a fixture with one source that
 * already holds a one-second clip. The device tests add the audio system themselves, because one
 * of them asks for a device that cannot be opened.
 */
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace qt {
namespace {

// Builds a sawtooth of 50 samples a period, running from -10000 to 9600, at 22050 / 50 = 441 Hz.
// The checks depend on its length alone, which is the sample count divided by the rate.
AudioClip toneClip(float seconds) {
    auto pcm = std::make_shared<PcmClip>();
    pcm->sampleRate = 22050;
    pcm->samples.assign(std::size_t(seconds * 22050), 0);
    for (std::size_t i = 0; i < pcm->samples.size(); ++i)
        pcm->samples[i] = std::int16_t((i % 50) * 400 - 10000);
    return pcm;
}

constexpr double kFrame = 0.1; // seconds of real time per frame

class SilentAudioTest : public ::testing::Test {
  protected:
    SilentAudioTest() {
        engine.addSystem<AudioSystem>(AudioSystem::Output::Silent);
        source = engine.createObject("speaker")->add<AudioSource>();
        // The clips are declared further down, but their initialisers have run before this body
        // starts, so oneSecond is ready here.
        source->setClip(oneSecond);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(kFrame);
    }

    Engine engine;
    AudioSource* source = nullptr;
    AudioClip oneSecond = toneClip(1.0f);
    AudioClip other = toneClip(2.0f);
};

TEST_F(SilentAudioTest, PlayingAdvancesWithRealTimeAndPitchNotTheTimeScale) {
    engine.time.setTimeScale(0); // a paused game does not pause its sounds: the game does that
    source->pitch = 0.5f;
    source->play();
    frames(4);
    EXPECT_TRUE(source->isPlaying());
    // Four frames of 0.1 s at half pitch make 0.2 s. Had the time scale of 0 counted, the position
    // would still be 0.
    EXPECT_NEAR(source->time(), 0.2f, 1e-4);
}

TEST_F(SilentAudioTest, AnotherEnginesFramesLeaveThisEnginesSoundsAlone) {
    // Hides the fixture's clip of the same name within this test.
    Engine other;
    other.addSystem<AudioSystem>(AudioSystem::Output::Silent);
    auto* elsewhere = other.createObject("speaker")->add<AudioSource>();
    elsewhere->setClip(oneSecond);
    elsewhere->play();
    source->play();
    other.runFrame(kFrame);
    other.runFrame(kFrame);
    EXPECT_NEAR(elsewhere->time(), 0.2f, 1e-4);
    // Already playing, yet not moved by two frames of the other engine: a position follows only
    // the frames of its own engine.
    EXPECT_EQ(source->time(), 0.0f);
    frames(1);
    EXPECT_NEAR(source->time(), 0.1f, 1e-4);
    EXPECT_NEAR(elsewhere->time(), 0.2f, 1e-4);
}

TEST_F(SilentAudioTest, PauseHoldsThePositionAndPlayContinuesFromIt) {
    source->play();
    frames(3);
    source->pause();
    frames(3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    EXPECT_NEAR(source->time(), 0.3f, 1e-4);

    source->play();
    frames(2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4);

    // No frame runs between the two calls, so the pause costs no time and the next frame carries
    // on from 0.5 to 0.6.
    source->pause();
    source->unPause();
    frames(1);
    EXPECT_NEAR(source->time(), 0.6f, 1e-4);
}

TEST_F(SilentAudioTest, PlayOnAStoppedOrPlayingSourceStartsFromTheBeginning) {
    source->play();
    frames(3);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    source->play();
    frames(1);
    EXPECT_NEAR(source->time(), 0.1f, 1e-4);
    // Play on a source that is already playing starts over, and the position reads 0 at once,
    // before a frame has run. Only a paused source continues.
    source->play();
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(SilentAudioTest, ANewClipCutsTheOldOneAndPlaysFromItsStart) {
    source->play();
    frames(5);
    source->setClip(other);
    // Setting the clip is enough to stop the source; it takes no frame, and play has to be called
    // again.
    EXPECT_FALSE(source->isPlaying());
    source->play();
    frames(1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), other);
    EXPECT_NEAR(source->time(), 0.1f, 1e-4);
}

TEST_F(SilentAudioTest, AClipThatEndsStopsUnlessItLoops) {
    source->play();
    // 1.1 s of a one-second clip: past its end the source is stopped and its position goes back to
    // 0.
    frames(11);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    source->loop = true;
    source->play();
    frames(12);
    EXPECT_TRUE(source->isPlaying());
    // Twelve frames are 1.2 s, which wraps round the one-second clip to 0.2.
    EXPECT_NEAR(source->time(), 0.2f, 1e-3);
}

TEST_F(SilentAudioTest, PauseAndUnpauseOnlyActOnTheStateTheyBelongTo) {
    source->pause(); // stopped: stays stopped
    EXPECT_FALSE(source->isPaused());
    source->unPause();
    EXPECT_FALSE(source->isPlaying());

    source->setClip(nullptr);
    source->play(); // no clip: nothing to hear
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentAudioTest, PlayOnAwakeStartsWithTheObjectAndDeactivationStops) {
    Object* speaker = engine.createObject("music");
    // Deactivated before the source is added, so that playOnAwake can be set before the object
    // first starts with it.
    speaker->setActive(false);
    auto* music = speaker->add<AudioSource>();
    music->setClip(oneSecond);
    music->playOnAwake = true;
    EXPECT_FALSE(music->isPlaying());
    speaker->setActive(true);
    EXPECT_TRUE(music->isPlaying());
    speaker->setActive(false);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(SilentAudioTest, ACopiedSourcePlaysOnItsOwn) {
    source->volume = 0.25f;
    source->loop = true;
    Object* copy = engine.instantiate(source->object());
    auto* copied = copy->get<AudioSource>();
    ASSERT_NE(copied, source);
    EXPECT_EQ(copied->volume, 0.25f);
    EXPECT_TRUE(copied->loop);
    // The copy refers to the same clip; only the playing state is its own, as the last two checks
    // show.
    EXPECT_EQ(copied->clip(), oneSecond);
    copied->play();
    frames(2);
    EXPECT_TRUE(copied->isPlaying());
    EXPECT_FALSE(source->isPlaying());
}

// OpenAL Soft's "null" driver is a real device that mixes into nothing, so the device path
// runs here; its clock is the mixer's, so the checks allow for scheduling.
class DeviceAudioTest : public ::testing::Test {
  protected:
    // Done before the suite's first test opens a device, because OpenAL Soft reads the variable
    // when it starts up. The 1 replaces a value already set in the environment.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }
    // One frame hands the commands to the device, the next reads its playback back.
    void settle(int milliseconds) {
        // Takes no engine time: the commands go out, and the sound then plays during the real
        // sleep.
        engine.runFrame(0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        // Passes on the time slept, so the engine's clock keeps step with the mixer's.
        engine.runFrame(milliseconds / 1000.0);
    }
    Engine engine;
};

TEST_F(DeviceAudioTest, TheStateMachineIsTheSameOnADevice) {
    ASSERT_TRUE(engine.addSystem<AudioSystem>(AudioSystem::Output::Device).hasDevice());
    auto* source = engine.createObject("speaker")->add<AudioSource>();
    source->setClip(toneClip(5.0f));
    source->play();
    settle(150);
    ASSERT_TRUE(source->isPlaying());
    EXPECT_GT(source->time(), 0.0f);

    source->pause();
    // Gives the pause time to reach the device before the position is read; only then can the two
    // readings be compared for equality.
    settle(30);
    const float pausedAt = source->time();
    settle(100);
    EXPECT_TRUE(source->isPaused());
    EXPECT_EQ(source->time(), pausedAt);

    source->play();
    settle(100);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->time(), pausedAt);
    // About 0.4 s have passed in all, so a position near the clip's five seconds would mean a
    // wrong reading rather than slow scheduling.
    EXPECT_LT(source->time(), 4.0f);

    source->setClip(toneClip(0.2f));
    source->play();
    settle(30);
    EXPECT_LT(source->time(), 0.2f);
    settle(400);
    EXPECT_FALSE(source->isPlaying()); // the short clip ended on the device
}

TEST_F(DeviceAudioTest, WithoutADeviceTheGamePlaysSilentlyAndSaysSoOnce) {
    std::vector<std::string> lines;
    // Installed before the system is added, since the line under test is logged while the device
    // is being opened.
    engine.log.setSink([&](bool, const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(
        engine.addSystem<AudioSystem>(AudioSystem::Output::Device, "no such sound card").hasDevice());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("silently"), std::string::npos);

    auto* source = engine.createObject("speaker")->add<AudioSource>();
    source->setClip(toneClip(1.0f));
    source->play();
    engine.runFrame(0.25);
    EXPECT_TRUE(source->isPlaying());
    // The position follows the frame time exactly, as with silent output.
    EXPECT_NEAR(source->time(), 0.25f, 1e-4);
}

} // namespace
} // namespace qt
