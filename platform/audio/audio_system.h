#pragma once
// Plays every audio source of the engine. With a sound device the sources' commands go to it;
// without one (headless runs, no card, a device lost mid-game) the same state machine runs
// silently and playback positions advance with real time.
//
//   engine.addSystem<AudioSystem>(AudioSystem::Output::Device); // or Output::Silent headless

#include "platform/core/engine_system.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qt {

class AudioSource;
class Engine;
class OpenAlDevice;
struct OutputSettings;

// What a device plays a source at: its own volume times the player's sound or music volume.
float heardVolume(const AudioSource& source, const OutputSettings& output);

class AudioSystem : public EngineSystem {
  public:
    enum class Output { Device, Silent };
    // `deviceName` empty: the system's default device.
    AudioSystem(Engine& engine, Output output, const std::string& deviceName = "");
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool hasDevice() const { return device_ != nullptr; }
    // A source with a device channel is going; the device frees the channel in the next render.
    void orphanVoice(std::uint32_t channel) { orphanedVoices_.push_back(channel); }
    // Frame step 8: poses are final for the frame, so listener and world sources are placed now.
    void render() override;

  private:
    void loseDevice();
    void placeListener();
    void playOnDevice(AudioSource& source);

    Engine& engine_;
    std::unique_ptr<OpenAlDevice> device_;
    std::vector<std::uint32_t> orphanedVoices_;
};

} // namespace qt
