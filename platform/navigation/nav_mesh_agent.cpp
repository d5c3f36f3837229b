/*
 * Path and velocity calls go through the AgentRecord in slot_, and nothing here plans or moves.
 * setDestination and setVelocity leave requests in that record, and the queries read back what it
 * holds. Enabling and disabling add the agent to the navigation system's AgentWorld and remove it
 * again. Without a record, the queries answer false or zero and the setters change nothing.
 */
#include "platform/navigation/nav_mesh_agent.h"

#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/core/operations.h"
#include "platform/navigation/navigation_system.h"
#include "platform/navigation/recast/agent_world.h"

namespace qt {

bool NavMeshAgent::setDestination(const Vec3& target) {
    AgentRecord* r = slot_.get();
    if (!r || !r->placed) return false;
    // An existing path is left alone here, so hasPath and pathPending can both be true. A second
    // call while one is pending replaces its target.
    r->destination = target;
    r->pending = true;
    return true;
}

bool NavMeshAgent::pathPending() const {
    return slot_.get() && slot_.get()->pending;
}
bool NavMeshAgent::hasPath() const {
    return slot_.get() && slot_.get()->hasPath;
}

float NavMeshAgent::remainingDistance() const {
    const AgentRecord* r = slot_.get();
    return r && r->hasPath ? r->remaining : 0.0f;
}

Vec3 NavMeshAgent::velocity() const {
    const AgentRecord* r = slot_.get();
    if (!r) return Vec3(0);
    return r->velocitySet ? r->setVelocity : r->velocity;
}

void NavMeshAgent::setVelocity(const Vec3& metresPerSecond) {
    AgentRecord* r = slot_.get();
    if (!r) return;
    r->setVelocity = metresPerSecond;
    r->velocitySet = true;
}

void NavMeshAgent::resetPath() {
    AgentRecord* r = slot_.get();
    if (!r || !r->placed) return;
    r->pending = r->hasPath = false;
    r->remaining = 0;
    // Shrinks the corridor to the polygon the agent stands on, with its own position as the
    // target. Only a placed agent has such a polygon, hence the check above.
    r->corridor.reset(r->corridor.getFirstPoly(), r->corridor.getPos());
}

bool NavMeshAgent::isOnNavMesh() const {
    return slot_.get() && slot_.get()->placed;
}

void NavMeshAgent::onEnable() {
    if (NavigationSystem* system = object().engine().system<NavigationSystem>()) system->agents().add(*this);
}

void NavMeshAgent::onDisable() {
    if (NavigationSystem* system = object().engine().system<NavigationSystem>())
        system->agents().remove(*this);
}

void NavMeshAgent::onDestroy() {
    onDisable();
}

void NavMeshAgent::inspect(Inspector& in) {
    in.field("speed", speed);
    in.field("acceleration", acceleration);
    in.field("angularSpeed", angularSpeed);
    in.field("stoppingDistance", stoppingDistance);
    in.field("updateRotation", updateRotation);
    in.field("isStopped", isStopped);
    // Held in locals, so nothing the inspector writes can reach the record.
    float remaining = remainingDistance();
    bool pending = pathPending(), path = hasPath();
    in.field("remainingDistance", remaining); // shown; setting it does nothing
    in.field("pathPending", pending);
    in.field("hasPath", path);
}

std::span<const Operation> NavMeshAgent::operations() const {
    // Static, because the returned span still points at it after the call.
    static constexpr Operation kOperations[] = {
        operation<&NavMeshAgent::resetPath>("resetPath"),
    };
    return kOperations;
}

} // namespace qt
