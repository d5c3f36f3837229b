/*
 * Holds the playback state of one sound and its position in the clip. State changes go through
 * command, which raises a version number that the audio system compares with the one a channel
 * last carried out. Without a channel, advance moves the position itself and ends the sound
 * through deviceFinished.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>

namespace qt {

AudioSource::~AudioSource() {
    if (voice.id && attached())
        if (AudioSystem* audio = object().engine().system<AudioSystem>()) audio->orphanVoice(voice.id);
}

void AudioSource::command(State next) {
    state_ = next;
    ++commandVersion_;
}

void AudioSource::setClip(AudioClip clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    time_ = 0;
    command(State::Stopped); // the old clip is cut off
}

void AudioSource::play() {
    if (!clip_) return; // nothing to play: stays silent, as with an unset clip in the scene
    if (state_ != State::Paused) time_ = 0;
    // Issued even when already playing: the new version is what makes a device start the clip
    // over.
    command(State::Playing);
}

void AudioSource::pause() {
    if (state_ == State::Playing) command(State::Paused);
}

void AudioSource::unPause() {
    if (state_ == State::Paused) command(State::Playing);
}

void AudioSource::stop() {
    time_ = 0;
    if (state_ != State::Stopped) command(State::Stopped);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::advance(float realSeconds) {
    if (state_ != State::Playing) return;
    const float length = clip_ ? clip_->length() : 0.0f;
    time_ += realSeconds * std::max(pitch, 0.0f);
    if (time_ < length) return;
    // Keeps the overshoot: at 4.5 s in a 2 s loop the position becomes 0.5. An empty clip ends
    // instead, as fmod by zero gives no number.
    if (loop && length > 0)
        time_ = std::fmod(time_, length);
    else
        deviceFinished();
}

void AudioSource::deviceFinished() {
    time_ = 0;
    command(State::Stopped);
}

} // namespace qt
