#pragma once
// The physics subsystem of one engine: its world holds the colliders and bodies of the objects
// in play (the scene's, and the persistent ones). The app adds it to the engine:
//
//     qt::PhysicsSystem& physics = engine.addSystem<qt::PhysicsSystem>();
//
// Each fixed step runs one world step (stepSimulation(step, 0)); collision callbacks follow.
// Presses no widget takes land on the collider under them (pointerTarget).

#include "platform/core/engine_system.h"

#include <memory>
#include <vector>

namespace qt {

class Engine;
class PhysicsWorld;

class PhysicsSystem : public EngineSystem {
  public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    void fixedStep(float stepSeconds) override;
    void deliverCollisions() override;
    // The object of the nearest collider under the point, cast from the topmost camera that draws
    // its layer: cameras by depth from the top; a camera that clears the screen hides those below.
    Object* pointerTarget(Vec2 screenPoint) override;

    PhysicsWorld& world() { return *world_; }

  private:
    Engine& engine_;
    std::unique_ptr<PhysicsWorld> world_;
    std::vector<class Camera*> cameras_; // reused by pointerTarget
};

// The world of the current engine, or nullptr.
PhysicsWorld* currentPhysicsWorld();

} // namespace qt
