#pragma once
// A built navigation mesh: where agents can stand and walk. Shared by the navigation system
// and the scene code that asks it for points and paths.

#include "platform/core/math.h"

#include <memory>
#include <vector>

namespace qt {

namespace navigation {
struct TileSet;
}

class NavMesh {
  public:
    // nullptr when the tiles do not make a valid mesh.
    static std::unique_ptr<NavMesh> fromTiles(navigation::TileSet tiles);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The nearest point of the mesh within `maxDistance` of `point` (searched in a box that size).
    bool samplePosition(const Vec3& point, float maxDistance, Vec3& onMesh) const;
    // The corners of the shortest path over the mesh, both ends included; the end is the nearest
    // reachable point when `to` cannot be reached. False when either end is off the mesh.
    bool calculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;
    int tileCount() const;
    int polygonCount() const;

    struct Detour; // the library's objects, for the agents
    Detour& detour() const { return *detour_; }

  private:
    explicit NavMesh(std::unique_ptr<Detour> detour);
    std::unique_ptr<Detour> detour_;
};

} // namespace qt
