#pragma once
// The navigation subsystem of one engine: the current navigation mesh and the agents on it.
// The app creates it after the animation system, so that agents take the velocity root motion
// set in the same frame:
//
//     qt::NavigationSystem navigation(engine); // adds itself to the engine's systems
//
// Agents move in the animation step of the frame (animate).

#include "platform/core/engine_system.h"

#include <memory>

namespace qt {

class AgentWorld;
class Engine;
class NavMesh;

class NavigationSystem : public EngineSystem {
  public:
    explicit NavigationSystem(Engine& engine);
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // The system of `engine`, or nullptr when it has none.
    static NavigationSystem* of(const Engine& engine);

    // Agents are placed on a new mesh at once; nullptr leaves them off any mesh.
    void setNavMesh(std::shared_ptr<const NavMesh> mesh);
    const NavMesh* navMesh() const;

    void animate(float frameSeconds) override;

    AgentWorld& agents() { return *agents_; }

  private:
    Engine& engine_;
    std::unique_ptr<AgentWorld> agents_;
};

} // namespace qt
