#pragma once
// What the audio system plays through: channels playing shared clips, and a listener. The sound
// card is OpenAlDevice; tests put a stand-in behind the same calls.

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace qt {

class Log;

class SoundDevice {
  public:
    virtual ~SoundDevice() = default;

    virtual bool connected() const = 0; // false once the device is unplugged or lost

    virtual std::uint32_t takeChannel() = 0; // 0 when the device has no channel left
    virtual void releaseChannel(std::uint32_t channel) = 0;

    // Plays `clip` from `offsetSeconds`; a paused channel holding the same clip continues instead.
    virtual void play(std::uint32_t channel, const AudioClip& clip, float offsetSeconds) = 0;
    virtual void pause(std::uint32_t channel) = 0;
    struct Settings {
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        bool spatial = false;
        Vec3 position{0, 0, 0};
        float minDistance = 1;
        float maxDistance = 500;
    };
    virtual void configure(std::uint32_t channel, const Settings& settings) = 0;
    // False once the clip has played to its end; otherwise the position in seconds.
    virtual bool playing(std::uint32_t channel, float& seconds) const = 0;
    virtual void placeListener(const Vec3& position, const Vec3& forward, const Vec3& up) = 0;
};

// Opens a device, or gives nullptr; `quiet` keeps a failure out of the log (the retries after a
// device was lost would otherwise write a line every time).
using SoundDeviceOpener = std::function<std::unique_ptr<SoundDevice>(Log& log, bool quiet)>;

} // namespace qt
