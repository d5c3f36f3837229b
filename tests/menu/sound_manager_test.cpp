/*
 * Checks the sound manager inside the hunt scene: a stored preference becomes the volume of the
 * listed sources, clips replace one another on a channel, and pausing the game pauses playback.
 * The preference has to be stored before the scene is entered, because the volumes are set at
 * start; the fixture's helper keeps that order for each test.
 */
#include "game/game_fixture.h"
#include "game/game_manager.h"
#include "menu/sound_manager.h"
#include "platform/core/json_inspector.h"
#include "platform/core/prefs.h"

#include <nlohmann/json.hpp>

namespace qt::testing {
namespace {

class SoundTest : public GameTest {
  protected:
    SoundManager& sound() { return *SoundManager::instance; }
    void enterWithSound(int sc) {
        engine.prefs.set(keys::kSound, sc);
        enter(kHuntScene);
    }
};

TEST_F(SoundTest, TheSwitchSetsEveryListedSourcesVolumeAtStart) {
    for (int sc : {0, 1, 7}) {
        enterWithSound(sc);
        // The loop below would pass on an empty list, so the count is settled first.
        ASSERT_EQ(sound().gameAudioSources.size(), 3u);
        // Full volume needs exactly 1: both 0 and 7 give silence, so the value is not read as
        // plain true or false.
        for (auto& s : sound().gameAudioSources)
            EXPECT_EQ(s->volume, sc == 1 ? 1.0f : 0.0f) << sc;
    }
}

// The switch only mutes: sounds keep being started.
TEST_F(SoundTest, MutedSoundsStillPlay) {
    enterWithSound(0);
    sound().makeDinoRoaring();
    EXPECT_TRUE(sound().dinoAudioSource->isPlaying());
}

TEST_F(SoundTest, TheNewestDinosaurSoundCutsTheLastOff) {
    enterWithSound(1);
    sound().makeDinoDeadSound();
    sound().makeDinoRoaring();
    EXPECT_EQ(sound().dinoAudioSource->clip(), sound().dinoRoaring);
    EXPECT_TRUE(sound().dinoAudioSource->isPlaying());
    sound().makeGameOverSound();
    EXPECT_EQ(sound().bgSource->clip(), sound().gameOverClip);
    EXPECT_TRUE(sound().dinoAudioSource->isPlaying()); // another channel
}

// Pause holds the looping background where it was; resume continues it, and starts a listed
// source that was silent before the pause.
TEST_F(SoundTest, PauseAndResumeFollowTheGameManager) {
    enterWithSound(1);
    AudioSource& ambience = *sound().gameAudioSources[0];
    AudioSource& dino = *sound().dinoAudioSource;
    // The clip is set but not played, which leaves this source silent going into the pause. On
    // resume it begins at 0, while the ambience goes on from 2.5.
    dino.setClip(sound().dinoRoaring);
    ASSERT_TRUE(ambience.isPlaying());
    ASSERT_FALSE(dino.isPlaying());
    ambience.devicePosition(2.5f);
    GameManager::instance->pauseButtonClicked();
    EXPECT_TRUE(ambience.isPaused());
    GameManager::instance->resumeButtonĆlicked();
    EXPECT_TRUE(ambience.isPlaying());
    EXPECT_FLOAT_EQ(ambience.time(), 2.5f);
    EXPECT_TRUE(dino.isPlaying());
    EXPECT_EQ(dino.time(), 0.0f);
}

// The dump names every clip the manager holds and lists the sources it switches.
TEST_F(SoundTest, TheDumpShowsTheClipsAndTheSwitchedSources) {
    enterWithSound(1);
    const nlohmann::json fields = fieldsToJson(sound());
    EXPECT_EQ(fields["dinoDeadSound"], "dinoDeath");
    EXPECT_EQ(fields["bigDinoDeadSound"], "bigDinoDeath");
    EXPECT_EQ(fields["dinoRoaring"], "dinoRoar");
    EXPECT_EQ(fields["gameOverClip"], "gameOverMusic");
    EXPECT_EQ(fields["buttonClickSound"], "buttonClick");
    ASSERT_EQ(fields["gameAudioSources"].size(), 3u);
    EXPECT_EQ(fields["gameAudioSources"][0]["name"], sound().gameAudioSources[0]->object().name);
}

} // namespace
} // namespace qt::testing
