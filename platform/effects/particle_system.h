#pragma once
// Advances the particle emitters of one engine in step 6 of every frame, by the frame's scaled
// time, whether or not anything draws them (headless runs, tests and dumps see the same effects).
//
//     engine.addSystem<qt::ParticleSystem>();

#include "platform/core/engine_system.h"
#include "platform/core/random.h"

namespace qt {

class Engine;

class ParticleSystem : public EngineSystem {
  public:
    explicit ParticleSystem(Engine& engine) : engine_(engine) {}
    void animate(float frameSeconds) override;

  private:
    Engine& engine_;
    Random random_{20240601u}; // effects never draw from the game's seeded source
};

} // namespace qt
