/*
 * Connects the engine's frame to the agent world, which holds both the agents and the current
 * mesh; the calls here pass straight through to it.
 */
#include "platform/navigation/navigation_system.h"

#include "platform/core/engine.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/recast/agent_world.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

namespace qt {

NavigationSystem::NavigationSystem(Engine& engine) : agents_(std::make_unique<AgentWorld>(engine.log)) {
    assert(!engine.system<NavigationSystem>() && "one navigation system per engine");
    // Agents enabled before this system existed found none to register with, so they are collected
    // now. The others register themselves in onEnable.
    for (NavMeshAgent* agent : engine.findAll<NavMeshAgent>())
        if (agent->awoken() && agent->isActiveAndEnabled()) agents_->add(*agent);
}

NavigationSystem::~NavigationSystem() {
    // Agents may outlive the system, so they are released before their world is destroyed.
    agents_->releaseAll();
}

void NavigationSystem::setNavMesh(std::shared_ptr<const NavMesh> mesh) {
    agents_->setMesh(std::move(mesh));
}

const NavMesh* NavigationSystem::navMesh() const {
    return agents_->mesh().get();
}

void NavigationSystem::animate(float frameSeconds) {
    agents_->step(frameSeconds);
}

} // namespace qt
