#pragma once
// The navigation subsystem of one engine: the current navigation mesh and the agents on it.
// The app adds it after the animation system, so that agents take the velocity root motion
// set in the same frame:
//
//     engine.addSystem<qt::NavigationSystem>();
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

    // Agents are placed on a new mesh at once; nullptr leaves them off any mesh.
    void setNavMesh(std::shared_ptr<const NavMesh> mesh);
    const NavMesh* navMesh() const;

    void animate(float frameSeconds) override;

    AgentWorld& agents() { return *agents_; }

  private:
    std::unique_ptr<AgentWorld> agents_;
};

} // namespace qt
