#include "platform/audio/audio_system.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/openal_device.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/output_settings.h"

namespace qt {

float heardVolume(const AudioSource& source, const OutputSettings& output) {
    return source.volume * (source.music ? output.musicVolume : output.soundVolume);
}

namespace {

SoundDeviceOpener openAl(AudioSystem::Output output, const std::string& deviceName) {
    if (output == AudioSystem::Output::Silent) return {};
    return [deviceName](Log& log, bool quiet) { return OpenAlDevice::open(deviceName, log, quiet); };
}

} // namespace

AudioSystem::AudioSystem(Engine& engine, Output output, const std::string& deviceName)
    : AudioSystem(engine, openAl(output, deviceName)) {}

AudioSystem::AudioSystem(Engine& engine, SoundDeviceOpener opener)
    : engine_(engine), opener_(std::move(opener)) {
    if (opener_) device_ = opener_(engine.log, false);
}

AudioSystem::~AudioSystem() {
    // The channels die with the device; sources that outlive it start afresh on the next one.
    for (AudioSource* s : engine_.live<AudioSource>())
        s->voice.reset();
    orphanedVoices_.clear();
}

void AudioSystem::loseDevice() {
    engine_.log.error("audio: the sound device was lost, playing silently until it is back");
    for (AudioSource* s : engine_.live<AudioSource>())
        s->voice.reset();
    orphanedVoices_.clear();
    device_.reset();
    lost_ = true;
    reopenIn_ = kReopenSeconds;
}

// Opens the device anew rather than waiting on the lost one: OpenAL Soft keeps a disconnected
// device disconnected. Every source's channel went with it, so each one playing takes a new
// channel in playOnDevice and starts there from its own position.
void AudioSystem::tryReopen(float realSeconds) {
    reopenIn_ -= realSeconds;
    if (reopenIn_ > 0) return;
    reopenIn_ = kReopenSeconds;
    device_ = opener_(engine_.log, true);
    if (device_ && !device_->connected()) device_.reset();
    if (!device_) return;
    lost_ = false;
    engine_.log.info("audio: the sound device is back");
}

void AudioSystem::render() {
    const float realSeconds = engine_.time.unscaledDeltaTime();
    if (device_ && !device_->connected()) loseDevice();
    if (lost_) tryReopen(realSeconds);
    if (device_) {
        for (std::uint32_t channel : orphanedVoices_)
            device_->releaseChannel(channel);
        orphanedVoices_.clear();
        placeListener();
    }
    for (AudioSource* s : engine_.live<AudioSource>()) {
        if (device_) playOnDevice(*s);
        if (!s->voice.id) s->advance(realSeconds); // silent, or the device ran out of channels
    }
}

void AudioSystem::placeListener() {
    for (AudioListener* l : engine_.live<AudioListener>()) {
        if (!l->isActiveAndEnabled()) continue;
        const Object& o = l->object();
        device_->placeListener(o.position(), o.forward(), o.up());
        return;
    }
}

// Carries out the source's latest command on its channel, then reads the playback back.
void AudioSystem::playOnDevice(AudioSource& s) {
    using State = AudioSource::State;
    if (!s.voice.id) {
        if (s.state() != State::Playing) return;
        // A playing source that got no channel asks again each frame. Once it gets one, play
        // starts at s.time(), the position reached silently.
        s.voice.id = device_->takeChannel();
        if (!s.voice.id) return;
    }
    const std::uint32_t channel = s.voice.id;
    // Done each frame, so changes of volume, pitch or position are heard at once, and before play,
    // so a sound starts with the right settings.
    device_->configure(channel, {heardVolume(s, engine_.output), s.pitch, s.loop, s.spatial,
                                 s.object().position(), s.minDistance, s.maxDistance});
    // A reset voice has version 0 while a source counts from 1, so a newly taken channel picks up
    // the pending play.
    if (s.voice.version != s.commandVersion()) {
        s.voice.version = s.commandVersion();
        if (s.state() == State::Playing)
            device_->play(channel, s.clip(), s.time());
        else if (s.state() == State::Paused)
            device_->pause(channel);
        else {
            device_->releaseChannel(channel);
            s.voice.reset();
            return;
        }
    }
    if (s.state() != State::Playing) return;
    float seconds = 0;
    if (device_->playing(channel, seconds)) {
        s.devicePosition(seconds);
        return;
    }
    // The state changes first and the channel goes back at once, so sources later in this same
    // loop can take it.
    s.deviceFinished();
    device_->releaseChannel(channel);
    s.voice.reset();
}

} // namespace qt
