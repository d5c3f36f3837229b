// What a device is told to play a source at: its own volume under the player's sound or music
// volume.
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/output_settings.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

TEST(HeardVolumeTest, SoundsFollowTheSoundVolumeAndMusicTheMusicVolume) {
    OutputSettings output;
    output.soundVolume = 0.5f;
    output.musicVolume = 0.25f;
    AudioSource sound, music;
    sound.volume = 0.8f;
    music.volume = 0.8f;
    music.music = true;
    EXPECT_FLOAT_EQ(heardVolume(sound, output), 0.4f);
    EXPECT_FLOAT_EQ(heardVolume(music, output), 0.2f);
    sound.volume = 0; // the sound switch still silences whatever the player's volume
    EXPECT_FLOAT_EQ(heardVolume(sound, output), 0);
    EXPECT_FLOAT_EQ(heardVolume(music, OutputSettings{}), 0.8f); // full volumes change nothing
}

} // namespace
} // namespace qt
