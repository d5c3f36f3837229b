#pragma once
// Frame step 6: every video player fetches, opens or plays on, by the frame's real time (videos
// keep playing while the game's time scale is 0).

#include "platform/core/engine_system.h"

namespace qt {

class Engine;

class VideoSystem : public EngineSystem {
  public:
    explicit VideoSystem(Engine& engine) : engine_(engine) {}
    void animate(float frameSeconds) override;

  private:
    Engine& engine_;
};

} // namespace qt
