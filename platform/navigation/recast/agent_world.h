#pragma once
// The agents of one navigation system and their step over the current mesh (Detour corridors).

#include "platform/core/math.h"

#include <DetourPathCorridor.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace qt {

class Log;
class NavMesh;
class NavMeshAgent;

struct AgentRecord {
    NavMeshAgent* agent = nullptr;
    dtPathCorridor corridor;
    bool placed = false;  // on the mesh
    bool pending = false; // a destination waits for the next step
    bool hasPath = false;
    Vec3 destination{0, 0, 0};
    float remaining = 0;
    Vec3 velocity{0, 0, 0};
    Vec3 setVelocity{0, 0, 0};
    bool velocitySet = false; // in this frame
    float speed = 0;          // reached so far toward the agent's speed
    std::uint64_t poseVersion = 0;
    // This step's movement, for the separation pass.
    float stepLength = 0;
    bool yields = false; // moving, and not yet near its end
    Vec3 push{0, 0, 0};
};

class AgentWorld {
  public:
    explicit AgentWorld(Log& log) : log_(log) {}
    ~AgentWorld();

    // The mesh agents walk on; every agent is placed on the new one.
    void setMesh(std::shared_ptr<const NavMesh> mesh);
    const std::shared_ptr<const NavMesh>& mesh() const { return mesh_; }

    void add(NavMeshAgent& agent);
    void remove(NavMeshAgent& agent);
    void releaseAll();

    // 1. moved objects re-placed, pending destinations planned; 2. each agent moves along its path;
    // 3. walking agents kept apart; 4. arrivals, poses written.
    void step(float seconds);

  private:
    bool place(AgentRecord& record, const Vec3& near);
    void plan(AgentRecord& record);
    void advance(AgentRecord& record, float seconds);
    void separate();
    void finish(AgentRecord& record, float seconds);
    float remainingAlongPath(AgentRecord& record);
    Vec3 position(const AgentRecord& record) const;

    Log& log_;
    std::shared_ptr<const NavMesh> mesh_;
    std::vector<std::unique_ptr<AgentRecord>> records_;
};

} // namespace qt
