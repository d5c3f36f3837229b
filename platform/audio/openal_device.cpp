/*
 * Drives OpenAL sources and buffers by their integer names. A channel sits in channelClip_ while
 * it is taken and in freeChannels_ once released, so sources are generated just when no idle one
 * is left. Buffers are uploaded at the first play of a clip and cached under its address, with a
 * weak pointer to tell whether that clip still lives. A buffer can be deleted only when no source
 * has it attached, which dictates the order of the calls in play, releaseChannel and the
 * destructor.
 */
#include "platform/audio/openal_device.h"

#include "platform/core/log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>

namespace qt {
namespace {

ALCdevice* alcDevice(void* d) {
    return static_cast<ALCdevice*>(d);
}

void setVector(ALuint source, ALenum what, const Vec3& v) {
    alSource3f(source, what, v.x, v.y, -v.z);
}

} // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::open(const std::string& name, Log& log, bool quiet) {
    ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device) {
        if (!quiet) log.info("audio: no sound device, playing silently");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (!quiet) log.info("audio: the sound device gave no context, playing silently");
        // The context may exist although it could not be made current; it has to go before its
        // device can be closed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    log.info(std::string("audio: ") + alcGetString(device, ALC_DEVICE_SPECIFIER));
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context));
}

OpenAlDevice::~OpenAlDevice() {
    for (auto& [channel, clip] : channelClip_) {
        ALuint name = channel;
        alSourceStop(name);
        alDeleteSources(1, &name);
    }
    for (std::uint32_t channel : freeChannels_) {
        ALuint name = channel;
        alDeleteSources(1, &name);
    }
    // The buffers come after both loops over the sources, because OpenAL refuses to delete a
    // buffer that a source still holds.
    for (auto& [key, buffer] : buffers_)
        alDeleteBuffers(1, &buffer.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(alcDevice(device_));
}

bool OpenAlDevice::connected() const {
    // Without the extension a loss cannot be detected, so the device counts as connected.
    if (!alcIsExtensionPresent(alcDevice(device_), "ALC_EXT_disconnect")) return true;
    ALCint connected = 1;
    alcGetIntegerv(alcDevice(device_), ALC_CONNECTED, 1, &connected);
    return connected != 0;
}

std::uint32_t OpenAlDevice::takeChannel() {
    ALuint name = 0;
    if (!freeChannels_.empty()) {
        name = freeChannels_.back();
        freeChannels_.pop_back();
    } else {
        // Clears an error left by an earlier call, so that the check below speaks for alGenSources
        // alone.
        alGetError();
        alGenSources(1, &name);
        if (alGetError() != AL_NO_ERROR) return 0;
    }
    // The null entry marks the channel as taken with no clip yet; releaseChannel ignores channels
    // that have no entry.
    channelClip_[name] = nullptr;
    return name;
}

void OpenAlDevice::releaseChannel(std::uint32_t channel) {
    // A second release of the same channel stops here. Otherwise its name would enter
    // freeChannels_ twice and two sources would be handed the same channel.
    if (!channelClip_.erase(channel)) return;
    alSourceStop(channel);
    alSourcei(channel, AL_BUFFER, 0);
    freeChannels_.push_back(channel);
}

void OpenAlDevice::dropUnusedBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        bool bound = false;
        for (auto& [channel, clip] : channelClip_)
            bound = bound || clip == it->first;
        // The last owner of a clip may let go while a channel still has its buffer attached; such
        // a buffer stays until a later call finds it unbound.
        if (it->second.clip.expired() && !bound) {
            alDeleteBuffers(1, &it->second.name);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

std::uint32_t OpenAlDevice::bufferFor(const AudioClip& clip) {
    if (auto it = buffers_.find(clip.get()); it != buffers_.end() && it->second.clip.lock() == clip)
        return it->second.name;
    // A clip seen for the first time (rare): buffers of clips that are gone go first, which
    // also frees the entry of an old clip that lived at this address.
    dropUnusedBuffers();
    Buffer& buffer = buffers_[clip.get()];
    if (buffer.name) alDeleteBuffers(1, &buffer.name);
    alGenBuffers(1, &buffer.name);
    // The size is in bytes: 44100 mono samples of 16 bits are 88200 bytes.
    alBufferData(buffer.name, AL_FORMAT_MONO16, clip->samples.data(),
                 ALsizei(clip->samples.size() * sizeof(std::int16_t)), clip->sampleRate);
    buffer.clip = clip;
    return buffer.name;
}

void OpenAlDevice::play(std::uint32_t channel, const AudioClip& clip, float offsetSeconds) {
    ALint state = AL_STOPPED;
    alGetSourcei(channel, AL_SOURCE_STATE, &state);
    // Resuming keeps the channel's own position and ignores offsetSeconds. In any other state, or
    // with another clip, the channel is loaded anew and starts at the offset.
    if (state == AL_PAUSED && channelClip_[channel] == clip.get()) {
        alSourcePlay(channel);
        return;
    }
    alSourceStop(channel);
    alSourcei(channel, AL_BUFFER, 0);
    // Cleared before bufferFor runs, so that dropUnusedBuffers no longer sees the old clip as
    // bound here and may delete its buffer, detached just above.
    channelClip_[channel] = nullptr;
    alSourcei(channel, AL_BUFFER, ALint(bufferFor(clip)));
    channelClip_[channel] = clip.get();
    // Set while the source is stopped, the offset takes effect with the alSourcePlay that follows.
    alSourcef(channel, AL_SEC_OFFSET, offsetSeconds);
    alSourcePlay(channel);
}

void OpenAlDevice::pause(std::uint32_t channel) {
    alSourcePause(channel);
}

void OpenAlDevice::configure(std::uint32_t channel, const Settings& s) {
    alSourcef(channel, AL_GAIN, std::clamp(s.gain, 0.0f, 1.0f));
    alSourcef(channel, AL_PITCH, std::max(s.pitch, 0.01f)); // OpenAL refuses 0 and below
    alSourcei(channel, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    // A source that is not spatial is placed at the origin relative to the listener, so it follows
    // the listener and distance does not fade it.
    alSourcei(channel, AL_SOURCE_RELATIVE, s.spatial ? AL_FALSE : AL_TRUE);
    setVector(channel, AL_POSITION, s.spatial ? s.position : Vec3(0, 0, 0));
    alSourcef(channel, AL_REFERENCE_DISTANCE, s.minDistance);
    alSourcef(channel, AL_MAX_DISTANCE, std::max(s.maxDistance, s.minDistance));
}

bool OpenAlDevice::playing(std::uint32_t channel, float& seconds) const {
    ALint state = AL_STOPPED;
    alGetSourcei(channel, AL_SOURCE_STATE, &state);
    // A paused channel still returns true with its position; when the result is false, seconds is
    // left untouched.
    if (state == AL_STOPPED) return false;
    alGetSourcef(channel, AL_SEC_OFFSET, &seconds);
    return true;
}

void OpenAlDevice::placeListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

} // namespace qt
