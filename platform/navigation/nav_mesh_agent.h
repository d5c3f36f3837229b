#pragma once
// An object that walks the navigation mesh. A destination is planned in the agents' step of the
// frame (pathPending until then); the agent then follows the path's corners each frame, at its
// own speed, or at the speed of a velocity set in that frame (root motion). Reaching the end of
// the path, or its stopping distance from the end, is arriving: the path is cleared and the agent
// stands until the next destination. A disabled agent neither moves nor answers queries.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/world_slot.h"

namespace qt {

struct AgentRecord;

class NavMeshAgent : public Component {
    QT_COMPONENT(NavMeshAgent)
  public:
    float speed = 3.5f;            // metres per second when no velocity is set in a frame
    float acceleration = 8.0f;     // metres per second squared, up to `speed`
    float angularSpeed = 120.0f;   // degrees per second the object turns toward its way
    float stoppingDistance = 0.0f; // metres from the end of the path that count as arrived
    bool updateRotation = true;    // turn the object along the way
    bool isStopped = false;        // keeps the path but does not move
    float radius = 0.5f;           // metres kept from other agents while walking

    // Plans a path to `target` in this frame's agents' step. False when the agent is disabled or
    // not on the mesh.
    bool setDestination(const Vec3& target);
    bool pathPending() const;
    bool hasPath() const;
    // Along the path's corners to its end; 0 without a path.
    float remainingDistance() const;
    // The velocity of the last step; a velocity set here drives this frame's step (root motion).
    Vec3 velocity() const;
    void setVelocity(const Vec3& metresPerSecond);
    void resetPath();
    bool isOnNavMesh() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void inspect(Inspector& in) override;
    std::span<const Operation> operations() const override;

  private:
    friend class AgentWorld;
    WorldSlot<AgentRecord> slot_;
};

} // namespace qt
