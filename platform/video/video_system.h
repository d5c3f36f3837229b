#pragma once
// Frame step 6: every video player fetches, opens or plays on, by the frame's real time (videos
// keep playing while the game's time scale is 0).

#include "platform/core/engine_system.h"

namespace qt {

class Engine;

class VideoSystem : public EngineSystem {
  public:
    // Adds itself to the engine's systems.
    explicit VideoSystem(Engine& engine);
    ~VideoSystem() override;
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;
    void animate(float frameSeconds) override;

  private:
    Engine& engine_;
};

} // namespace qt
