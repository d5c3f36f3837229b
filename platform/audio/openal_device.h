#pragma once
// The sound card through OpenAL Soft: channels (AL sources) playing shared clip buffers.
// World space is left-handed and OpenAL's right-handed: z is mirrored on the way in.

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qt {

class Log;

class OpenAlDevice {
  public:
    // The named device (empty: the default one), or nullptr and one log line when there is none.
    static std::unique_ptr<OpenAlDevice> open(const std::string& name, Log& log);
    ~OpenAlDevice();
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    bool connected() const; // false once the device is unplugged or lost

    std::uint32_t takeChannel(); // 0 when the device has no channel left
    void releaseChannel(std::uint32_t channel);

    // Plays `clip` from `offsetSeconds`; a paused channel holding the same clip continues instead.
    void play(std::uint32_t channel, const AudioClip& clip, float offsetSeconds);
    void pause(std::uint32_t channel);
    void stop(std::uint32_t channel);
    struct Settings {
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        bool spatial = false;
        Vec3 position{0, 0, 0};
        float minDistance = 1;
        float maxDistance = 500;
    };
    void configure(std::uint32_t channel, const Settings& settings);
    // False once the clip has played to its end; otherwise the position in seconds.
    bool playing(std::uint32_t channel, float& seconds) const;
    void placeListener(const Vec3& position, const Vec3& forward, const Vec3& up);

  private:
    OpenAlDevice(void* device, void* context) : device_(device), context_(context) {}
    std::uint32_t bufferFor(const AudioClip& clip);
    void dropUnusedBuffers();

    void* device_;  // ALCdevice*
    void* context_; // ALCcontext*
    struct Buffer {
        std::weak_ptr<const PcmClip> clip;
        std::uint32_t name = 0;
    };
    std::unordered_map<const PcmClip*, Buffer> buffers_;
    std::unordered_map<std::uint32_t, const PcmClip*> channelClip_;
    std::vector<std::uint32_t> freeChannels_;
};

} // namespace qt
