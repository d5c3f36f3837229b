/*
 * Moves navigation agents over a Detour mesh, with each record's corridor holding the true
 * position and the agent's object receiving a copy of it. A step re-places objects the game has
 * moved, plans waiting destinations and advances everyone along their corridors; only then does it
 * separate neighbours, and last it settles arrivals and writes poses. The stepLength, yields and
 * push fields carry results from advancing to separating. The pose version stored after a write is
 * how the next step tells the game's changes from its own.
 */
#include "platform/navigation/recast/agent_world.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/recast/detour_mesh.h"

#include <algorithm>
#include <cmath>

namespace qt {
namespace {

constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 16;
// Detour takes half sizes, so this box is 4 m by 8 m by 4 m, centred on the object.
constexpr float kPlaceExtents[3] = {2, 4, 2};   // metres searched around an agent's object
constexpr float kTargetExtents[3] = {4, 16, 4}; // and around a destination
constexpr float kArrivedDistance = 0.01f;       // metres: at the end of its path
constexpr float kMovedDistance = 1e-3f;         // metres the game must move an agent's object to re-place it

Vec3 toVec3(const float* p) {
    return Vec3(p[0], p[1], p[2]);
}

// The point `distance` along the polyline from `from` through `corners`.
Vec3 walkAlong(Vec3 from, const float* corners, int count, float distance) {
    // Uses up the distance leg by leg. With legs of 3 m and 4 m and a distance of 5, the first leg
    // leaves 2, so the result is halfway along the second. A distance past the last corner gives
    // that corner, and no corners give the start.
    for (int i = 0; i < count; ++i) {
        const Vec3 corner = toVec3(corners + i * 3);
        const float leg = glm::length(corner - from);
        if (distance <= leg) return leg > 0 ? from + (corner - from) * (distance / leg) : corner;
        distance -= leg;
        from = corner;
    }
    return from;
}

} // namespace

AgentWorld::~AgentWorld() {
    releaseAll();
}

Vec3 AgentWorld::position(const AgentRecord& record) const {
    return toVec3(record.corridor.getPos());
}

void AgentWorld::setMesh(std::shared_ptr<const NavMesh> mesh) {
    mesh_ = std::move(mesh);
    // Corridors hold polygon references of the former mesh, so every agent is located afresh,
    // which also drops its path. With a null mesh the agents just become unplaced.
    for (auto& r : records_)
        place(*r, r->agent->object().position());
}

void AgentWorld::add(NavMeshAgent& agent) {
    if (agent.slot_.get()) return;
    auto record = std::make_unique<AgentRecord>();
    record->agent = &agent;
    record->corridor.init(kMaxPathPolys);
    // The slot keeps a raw pointer. It stays valid while the vector grows because the record
    // itself lives on the heap.
    agent.slot_.set(record.get());
    place(*record, agent.object().position());
    records_.push_back(std::move(record));
}

void AgentWorld::remove(NavMeshAgent& agent) {
    AgentRecord* record = agent.slot_.get();
    if (!record) return;
    // The slot is cleared first because the erase destroys the record it points to.
    agent.slot_.set(nullptr);
    records_.erase(
        std::find_if(records_.begin(), records_.end(), [&](auto& r) { return r.get() == record; }));
}

void AgentWorld::releaseAll() {
    for (auto& r : records_)
        r->agent->slot_.set(nullptr);
    records_.clear();
}

bool AgentWorld::place(AgentRecord& r, const Vec3& near) {
    // All movement state is dropped before the search, so a failed placement leaves a standing
    // agent without a path.
    r.placed = r.pending = r.hasPath = r.velocitySet = false;
    r.remaining = r.speed = 0;
    r.velocity = Vec3(0);
    Object& o = r.agent->object();
    // Stored even if placing fails, so the search and its error are not repeated each step until
    // the object's pose changes again.
    r.poseVersion = o.poseVersion();
    if (!mesh_) return false;
    const NavMesh::Detour& d = mesh_->detour();
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success with a zero reference when the box holds no polygon, so both have to
    // be checked.
    if (dtStatusFailed(d.query->findNearestPoly(&near.x, kPlaceExtents, &d.filter, &ref, nearest)) || !ref) {
        log_.error("navigation: " + o.name + " is not on the navigation mesh");
        return false;
    }
    r.corridor.reset(ref, nearest);
    r.placed = true;
    o.setPosition(toVec3(nearest));
    // Taken again after the write, so the snap to the mesh is not mistaken for a move by the game.
    r.poseVersion = o.poseVersion();
    return true;
}

void AgentWorld::plan(AgentRecord& r) {
    // Cleared before anything can fail: a destination that cannot be planned is tried once, not
    // every step.
    r.pending = false;
    r.hasPath = false;
    r.remaining = 0;
    const NavMesh::Detour& d = mesh_->detour();
    dtPolyRef end = 0;
    float target[3];
    if (dtStatusFailed(d.query->findNearestPoly(&r.destination.x, kTargetExtents, &d.filter, &end, target)) ||
        !end)
        return;
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    if (dtStatusFailed(d.query->findPath(r.corridor.getFirstPoly(), end, r.corridor.getPos(), target,
                                         &d.filter, path, &count, kMaxPathPolys)) ||
        count == 0)
        return;
    // Out of reach: the path ends at the nearest point it can get to.
    if (path[count - 1] != end) d.query->closestPointOnPoly(path[count - 1], target, target, nullptr);
    r.corridor.setCorridor(target, path, count);
    r.hasPath = true;
    r.remaining = remainingAlongPath(r);
}

// Adds the legs from the agent through the corners, 3 m and 4 m giving 7. If the 16 corners stop
// short of the end, the final straight line makes the result a lower bound.
float AgentWorld::remainingAlongPath(AgentRecord& r) {
    const NavMesh::Detour& d = mesh_->detour();
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    const int n = r.corridor.findCorners(corners, flags, polys, kMaxCorners, d.query, &d.filter);
    const Vec3 target = toVec3(r.corridor.getTarget());
    Vec3 at = position(r);
    float length = 0;
    for (int i = 0; i < n; ++i) {
        length += glm::length(toVec3(corners + i * 3) - at);
        at = toVec3(corners + i * 3);
    }
    // Beyond the corners looked at, the straight line to the end.
    if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END)) length += glm::length(target - at);
    return length;
}

void AgentWorld::advance(AgentRecord& r, float seconds) {
    // Reset ahead of the early return, so a standing agent brings no leftovers from its previous
    // step into separation.
    r.stepLength = 0;
    r.yields = false;
    r.push = Vec3(0);
    const Vec3 before = position(r);
    if (!r.hasPath || r.agent->isStopped || seconds <= 0) {
        r.speed = 0;
        r.velocity = Vec3(0);
        return;
    }
    const NavMesh::Detour& d = mesh_->detour();
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    const int n = r.corridor.findCorners(corners, flags, polys, kMaxCorners, d.query, &d.filter);
    // A velocity set this frame gives the speed; the path gives the direction.
    float speed;
    if (r.velocitySet) {
        speed = glm::length(r.setVelocity);
    } else {
        // Speed ramps up: an acceleration of 8 over 0.1 s adds at most 0.8 m/s. Negative settings
        // count as zero.
        r.speed = moveTowards(r.speed, std::max(0.0f, r.agent->speed),
                              std::max(0.0f, r.agent->acceleration) * seconds);
        speed = r.speed;
    }
    r.stepLength = speed * seconds;
    const Vec3 goal = walkAlong(before, corners, n, r.stepLength);
    // The corridor keeps the move on the mesh, so the agent may end up short of the goal. Velocity
    // is therefore measured from the positions, not taken from the speed.
    r.corridor.movePosition(&goal.x, d.query, &d.filter);
    r.velocity = (position(r) - before) / seconds;
    // With a radius of 0.5 and no stopping distance, an agent within 1 m of its target no longer
    // gives way.
    const float nearEnd = 2 * r.agent->radius + r.agent->stoppingDistance;
    r.yields = r.stepLength > 0 && glm::length(toVec3(r.corridor.getTarget()) - position(r)) > nearEnd;
}

// Walking agents closer than their radii are pushed apart, each by no more than its own step, so
// separation never outruns walking; agents standing, stopped or on their last approach are not
// pushed, so every agent still reaches the end of its path.
void AgentWorld::separate() {
    // Pushes are summed over all pairs before anyone moves, so each pair is measured from the same
    // positions. Radii of 0.5 at a distance of 0.8 overlap by 0.2: two yielding agents take 0.1
    // each, a single yielding one takes it all.
    for (size_t i = 0; i < records_.size(); ++i)
        for (size_t j = i + 1; j < records_.size(); ++j) {
            AgentRecord& a = *records_[i];
            AgentRecord& b = *records_[j];
            if (!a.placed || !b.placed || (!a.yields && !b.yields)) continue;
            Vec3 apart = position(a) - position(b);
            apart.y = 0;
            const float distance = glm::length(apart);
            const float overlap = a.agent->radius + b.agent->radius - distance;
            if (overlap <= 0) continue;
            // Agents on the same spot have no direction between them, so one along x is chosen by
            // index parity, avoiding a division by zero.
            apart = distance > 1e-4f ? apart / distance : Vec3(i % 2 ? 1 : -1, 0, 0);
            const float shareA = a.yields ? (b.yields ? 0.5f : 1.0f) : 0.0f;
            a.push += apart * (overlap * shareA);
            b.push -= apart * (overlap * (1.0f - shareA));
        }
    for (auto& r : records_) {
        const float length = glm::length(r->push);
        if (length <= 0) continue;
        const Vec3 goal = position(*r) + r->push * (std::min(length, r->stepLength) / length);
        const NavMesh::Detour& d = mesh_->detour();
        r->corridor.movePosition(&goal.x, d.query, &d.filter);
    }
}

void AgentWorld::finish(AgentRecord& r, float seconds) {
    r.velocitySet = false;
    if (r.hasPath) {
        r.remaining = remainingAlongPath(r);
        // The 0.01 m floor lets an agent with no stopping distance arrive. A stopped agent keeps
        // its path, to go on later.
        if (!r.agent->isStopped && r.remaining <= std::max(r.agent->stoppingDistance, kArrivedDistance)) {
            // Arrived: no path, standing.
            r.hasPath = false;
            r.remaining = 0;
            r.speed = 0;
            r.velocity = Vec3(0);
            // Shrinks the corridor to the current polygon, with the target where the agent stands.
            r.corridor.reset(r.corridor.getFirstPoly(), r.corridor.getPos());
        }
    }
    Object& o = r.agent->object();
    const Vec3 now = position(r);
    if (now != o.position()) o.setPosition(now);
    // This is the velocity along the path, without the separation push, so being shoved sideways
    // does not turn the agent.
    const Vec3 heading(r.velocity.x, 0, r.velocity.z);
    if (r.agent->updateRotation && glm::length(heading) > 1e-3f)
        o.setRotation(rotateTowards(o.rotation(), lookRotation(heading), r.agent->angularSpeed * seconds));
    r.poseVersion = o.poseVersion();
}

void AgentWorld::step(float seconds) {
    if (!mesh_) return;
    for (auto& r : records_) {
        // An object moved by the game is placed where it now stands; a path it had is planned again.
        // Turning it is not a move: the agent keeps its path and this frame's velocity.
        const Object& o = r->agent->object();
        // A changed version with the position within 1 mm is accepted as it is; otherwise the
        // branch below would throw the path away.
        if (o.poseVersion() != r->poseVersion && r->placed &&
            glm::distance(o.position(), position(*r)) <= kMovedDistance)
            r->poseVersion = o.poseVersion();
        if (o.poseVersion() != r->poseVersion) {
            // Must be read before placing, which clears both flags.
            const bool replan = r->hasPath || r->pending;
            const Vec3 destination = r->destination;
            place(*r, r->agent->object().position());
            r->pending = r->placed && replan;
            r->destination = destination;
        }
        if (!r->placed) continue;
        if (r->pending) plan(*r);
        advance(*r, seconds);
    }
    // Needs every agent advanced first, since it compares their new positions.
    separate();
    for (auto& r : records_)
        if (r->placed) finish(*r, seconds);
}

} // namespace qt
