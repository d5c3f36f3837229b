#pragma once
// The sound card through OpenAL Soft: channels (AL sources) playing shared clip buffers.
// World space is left-handed and OpenAL's right-handed: z is mirrored on the way in.

#include "platform/audio/sound_device.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qt {

class OpenAlDevice : public SoundDevice {
  public:
    // The named device (empty: the default one), or nullptr and one log line (unless `quiet`)
    // when there is none.
    static std::unique_ptr<OpenAlDevice> open(const std::string& name, Log& log, bool quiet = false);
    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    bool connected() const override;
    std::uint32_t takeChannel() override;
    void releaseChannel(std::uint32_t channel) override;
    void play(std::uint32_t channel, const AudioClip& clip, float offsetSeconds) override;
    void pause(std::uint32_t channel) override;
    void configure(std::uint32_t channel, const Settings& settings) override;
    bool playing(std::uint32_t channel, float& seconds) const override;
    void placeListener(const Vec3& position, const Vec3& forward, const Vec3& up) override;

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
