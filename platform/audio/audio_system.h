#pragma once
// Plays every audio source of the engine. With a sound device the sources' commands go to it;
// without one (headless runs, no card, a device lost mid-game) the same state machine runs
// silently and playback positions advance with real time. A device lost mid-game (unplugged
// headphones, a sound server restarting) is opened again once a second until it is back; the
// sources then carry on on it from where they are.
//
//   engine.addSystem<AudioSystem>(AudioSystem::Output::Device); // or Output::Silent headless

#include "platform/audio/sound_device.h"
#include "platform/core/engine_system.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qt {

class AudioSource;
class Engine;
struct OutputSettings;

// What a device plays a source at: its own volume times the player's sound or music volume.
float heardVolume(const AudioSource& source, const OutputSettings& output);

class AudioSystem : public EngineSystem {
  public:
    enum class Output { Device, Silent };
    // `deviceName` empty: the system's default device.
    AudioSystem(Engine& engine, Output output, const std::string& deviceName = "");
    // Plays through what `opener` opens, now and after a loss.
    AudioSystem(Engine& engine, SoundDeviceOpener opener);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool hasDevice() const { return device_ != nullptr; }
    // A source with a device channel is going; the device frees the channel in the next render.
    void orphanVoice(std::uint32_t channel) { orphanedVoices_.push_back(channel); }
    // Frame step 8: poses are final for the frame, so listener and world sources are placed now.
    void render() override;

  private:
    static constexpr float kReopenSeconds = 1; // real time between tries for a lost device

    void loseDevice();
    void tryReopen(float realSeconds);
    void placeListener();
    void playOnDevice(AudioSource& source);

    Engine& engine_;
    SoundDeviceOpener opener_; // empty: silent for good
    std::unique_ptr<SoundDevice> device_;
    bool lost_ = false;
    float reopenIn_ = 0; // seconds
    std::vector<std::uint32_t> orphanedVoices_;
};

} // namespace qt
