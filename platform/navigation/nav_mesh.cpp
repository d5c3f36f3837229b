/*
 * Wraps a Detour mesh and its query object. fromTiles assembles them in the order they depend on
 * each other: tile bytes, mesh, then query. The lookups first snap a world point to a polygon
 * through the agents' shared filter, then work from that polygon.
 */
#include "platform/navigation/nav_mesh.h"

#include "platform/navigation/recast/detour_mesh.h"
#include "platform/navigation/tile_set.h"

#include <cmath>

namespace qt {
namespace {
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
} // namespace

NavMesh::NavMesh(std::unique_ptr<Detour> detour) : detour_(std::move(detour)) {}
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::fromTiles(navigation::TileSet tiles) {
    auto d = std::make_unique<Detour>();
    // Detour refers to these bytes instead of copying them, and the zero flags in addTile leave
    // ownership here. The buffers must stay in place for as long as the mesh is used.
    d->tileData = std::move(tiles.tiles);
    dtNavMeshParams params{};
    params.orig[0] = tiles.origin[0], params.orig[1] = tiles.origin[1], params.orig[2] = tiles.origin[2];
    params.tileWidth = params.tileHeight = tiles.tileWorldSize;
    params.maxTiles = tiles.maxTiles;
    params.maxPolys = tiles.maxPolysPerTile;
    d->mesh = dtAllocNavMesh();
    if (!d->mesh || dtStatusFailed(d->mesh->init(&params))) return nullptr;
    for (auto& tile : d->tileData)
        if (dtStatusFailed(d->mesh->addTile(tile.data(), int(tile.size()), 0, 0, nullptr))) return nullptr;
    d->query = dtAllocNavMeshQuery();
    if (!d->query || dtStatusFailed(d->query->init(d->mesh, Detour::kMaxSearchNodes))) return nullptr;
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(d)));
}

bool NavMesh::samplePosition(const Vec3& point, float maxDistance, Vec3& onMesh) const {
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    // The query also succeeds when the box holds no polygon; only a zero ref tells that nothing
    // was found.
    if (dtStatusFailed(detour_->query->findNearestPoly(&point.x, extents, &detour_->filter, &ref, nearest)) ||
        !ref)
        return false;
    const Vec3 found(nearest[0], nearest[1], nearest[2]);
    // The search box reaches beyond the distance at its corners: for 2 m, a corner is about 3.46 m
    // away. This trims the box to a sphere.
    if (glm::length(found - point) > maxDistance) return false;
    onMesh = found;
    return true;
}

bool NavMesh::calculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
    corners.clear();
    // Half sizes of the search box: each end may lie 2 m sideways and 4 m above or below the mesh.
    const float extents[3] = {2, 4, 2};
    dtNavMeshQuery& q = *detour_->query;
    dtPolyRef start = 0, end = 0;
    float a[3], b[3];
    if (dtStatusFailed(q.findNearestPoly(&from.x, extents, &detour_->filter, &start, a)) || !start ||
        dtStatusFailed(q.findNearestPoly(&to.x, extents, &detour_->filter, &end, b)) || !end)
        return false;
    std::vector<dtPolyRef> path(kMaxPathPolys);
    int count = 0;
    if (dtStatusFailed(q.findPath(start, end, a, b, &detour_->filter, path.data(), &count, kMaxPathPolys)) ||
        !count)
        return false;
    // The last polygon differs from the goal when the goal is unreachable or the path was cut at
    // kMaxPathPolys. The end point is then moved onto that polygon, so that the corners stop where
    // the path does.
    if (path[size_t(count) - 1] != end) q.closestPointOnPoly(path[size_t(count) - 1], b, b, nullptr);
    std::vector<float> points(kMaxCorners * 3);
    int n = 0;
    if (dtStatusFailed(
            q.findStraightPath(a, b, path.data(), count, points.data(), nullptr, nullptr, &n, kMaxCorners)))
        return false;
    for (int i = 0; i < n; ++i)
        corners.emplace_back(points[size_t(i) * 3], points[size_t(i) * 3 + 1], points[size_t(i) * 3 + 2]);
    return true;
}

int NavMesh::tileCount() const {
    return int(detour_->tileData.size());
}

int NavMesh::polygonCount() const {
    int polys = 0;
    const dtNavMesh& mesh = *detour_->mesh;
    // Walks the tile slots up to the mesh's capacity; an unused slot has no header and is skipped.
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) polys += tile->header->polyCount;
    return polys;
}

} // namespace qt
