#pragma once
// A sound channel on a scene object. The state machine is the source's own; the audio system
// (a real device or a silent one) plays it and advances the playback position in real time.
//
//   source->setClip(roar);  // a new clip stops whatever the source was playing
//   source->play();         // stopped: from the start; paused: continues; playing: starts over
//   source->pause(); source->unPause();

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/live_list.h"

#include <cstdint>
#include <vector>

namespace qt {

class AudioSource : public Component, public LiveList<AudioSource> {
    QT_COMPONENT(AudioSource)
    ~AudioSource() override;

    float volume = 1; // 0..1
    float pitch = 1;  // playback speed factor; the device needs it above 0
    bool loop = false;
    bool playOnAwake = false; // plays whenever the source becomes enabled
    bool music = false;       // heard at the music volume rather than the sound volume
    // World sources are heard from their position (attenuated between the two distances, metres);
    // the others are heard at the listener.
    bool spatial = false;
    float minDistance = 1;
    float maxDistance = 500;

    const AudioClip& clip() const { return clip_; }
    void setClip(AudioClip clip);

    void play();
    void pause();
    void unPause();
    void resume() { unPause(); }
    void stop();
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    float time() const { return time_; } // seconds into the clip

    void onEnable() override;
    void onDisable() override;

    // --- used by the audio system ---
    enum class State { Stopped, Playing, Paused };
    State state() const { return state_; }
    // Bumped by every command (play, pause, unpause, stop, new clip) so a device can catch up.
    std::uint32_t commandVersion() const { return commandVersion_; }
    // Silent playback: the position moves on by real seconds times the pitch.
    void advance(float realSeconds);
    // Playback reported by a device.
    void devicePosition(float seconds) { time_ = seconds; }
    void deviceFinished();
    // The device's channel for this source; a copy of the source gets a channel of its own.
    struct Voice {
        std::uint32_t id = 0;      // 0 for none
        std::uint32_t version = 0; // the command version the channel has carried out
        Voice() = default;
        Voice(const Voice&) {}
        Voice& operator=(const Voice&) = delete;
        void reset() { id = 0, version = 0; }
    };
    Voice voice;

  private:
    void command(State next);

    AudioClip clip_;
    State state_ = State::Stopped;
    float time_ = 0;
    std::uint32_t commandVersion_ = 1;
};

// Where the world's sounds are heard from: the first enabled listener on an active object.
class AudioListener : public Component, public LiveList<AudioListener> {
    QT_COMPONENT(AudioListener)
};

} // namespace qt
