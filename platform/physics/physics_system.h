#pragma once
// The physics subsystem of one engine: its world holds the colliders and bodies of the objects
// in play (the scene's, and the persistent ones). The app creates it after the engine:
//
//     qt::PhysicsSystem physics(engine); // adds itself to the engine's systems
//
// Each fixed step runs one world step (stepSimulation(step, 0)); collision callbacks follow.

#include "platform/core/engine_system.h"

#include <memory>

namespace qt {

class Engine;
class PhysicsWorld;

class PhysicsSystem : public EngineSystem {
  public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The system of `engine`, or nullptr when it has none.
    static PhysicsSystem* of(const Engine& engine);

    void fixedStep(float stepSeconds) override;
    void deliverCollisions() override;

    PhysicsWorld& world() { return *world_; }

  private:
    Engine& engine_;
    std::unique_ptr<PhysicsWorld> world_;
};

// The world of the current engine, or nullptr.
PhysicsWorld* currentPhysicsWorld();

} // namespace qt
