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
namespace {
std::vector<std::pair<const Engine*, NavigationSystem*>>& systems() {
    static std::vector<std::pair<const Engine*, NavigationSystem*>> list;
    return list;
}
} // namespace

NavigationSystem::NavigationSystem(Engine& engine)
    : engine_(engine), agents_(std::make_unique<AgentWorld>(engine.log)) {
    assert(!of(engine) && "one navigation system per engine");
    systems().emplace_back(&engine, this);
    engine.addSystem(this);
    for (NavMeshAgent* agent : engine.findAll<NavMeshAgent>())
        if (agent->awoken_ && agent->isActiveAndEnabled()) agents_->add(*agent);
}

NavigationSystem::~NavigationSystem() {
    engine_.removeSystem(this);
    agents_->releaseAll();
    auto& list = systems();
    list.erase(
        std::remove(list.begin(), list.end(), std::pair<const Engine*, NavigationSystem*>(&engine_, this)),
        list.end());
}

NavigationSystem* NavigationSystem::of(const Engine& engine) {
    for (auto& [e, system] : systems())
        if (e == &engine) return system;
    return nullptr;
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
