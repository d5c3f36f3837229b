/*
 * Turns terrains and static meshes into Detour tile blobs. The sources are first gathered into one
 * world-space geometry, whose bounds fix a grid of square tiles on the ground plane. Worker
 * threads then draw tile numbers from a shared counter, and for each one collect the triangles in
 * reach and run Recast's chain from voxels to polygons. The geometry and grid are only read during
 * that phase, and each result goes to its own slot, so the counter and the overflow flag are the
 * only values that need to be atomic. The caller's tile set is replaced only on success.
 */
#include "platform/navigation/recast/tile_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

namespace qt::navigation {
namespace {

// Detour's 32-bit polygon references: tile bits + polygon bits may not exceed 22.
constexpr int kRefBits = 22;
constexpr int kMaxPolyBits = 16;
// Detour's default filter rejects polygons with no flag set, so a walkable one needs at least this
// bit.
constexpr unsigned short kWalkableFlag = 1;

// One deleter for all the Recast types, so the many early returns in the tile build release
// whatever was allocated so far.
struct RcFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RcPtr = std::unique_ptr<T, RcFree>;

// Static meshes in world space, with each triangle's box on the ground plane for the tile test.
struct Geometry {
    // Borrowed from the sources, which must outlive the build.
    std::vector<const HeightField*> terrains;
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<float> boxes; // min x, min z, max x, max z per triangle
    // Starts inverted, so the first point sets both bounds. Low still above high means nothing was
    // added, which is how the build detects empty input.
    float low[3] = {1e30f, 1e30f, 1e30f};
    float high[3] = {-1e30f, -1e30f, -1e30f};

    void extend(float x, float y, float z) {
        low[0] = std::min(low[0], x), low[1] = std::min(low[1], y), low[2] = std::min(low[2], z);
        high[0] = std::max(high[0], x), high[1] = std::max(high[1], y), high[2] = std::max(high[2], z);
    }
};

Geometry gather(const Sources& sources) {
    Geometry g;
    for (const HeightField* f : sources.terrains) {
        // A grid needs two samples each way to have a cell. The product is taken in size_t so
        // large dimensions do not overflow an int.
        if (!f || f->columns < 2 || f->rows < 2 || f->heights.size() < size_t(f->columns) * size_t(f->rows))
            continue;
        g.terrains.push_back(f);
        const auto [lowest, highest] = std::minmax_element(f->heights.begin(), f->heights.end());
        // Two opposite corners are enough for the bounds. Samples sit on cell corners, so 5
        // columns of 2 m cells span 8 m, not 10.
        g.extend(f->origin.x, f->origin.y + *lowest, f->origin.z);
        g.extend(f->origin.x + float(f->columns - 1) * f->cellSize, f->origin.y + *highest,
                 f->origin.z + float(f->rows - 1) * f->cellSize);
    }
    for (const MeshSource& m : sources.meshes) {
        if (!m.mesh) continue;
        // Meshes share one vertex list, so indices are shifted by what is already there: index 3
        // of a mesh added after 10 vertices becomes 13.
        const int base = int(g.vertices.size() / 3);
        for (const Vertex& v : m.mesh->vertices) {
            const Vec4 w = m.toWorld * Vec4(v.position, 1.0f);
            g.vertices.insert(g.vertices.end(), {w.x, w.y, w.z});
            g.extend(w.x, w.y, w.z);
        }
        // Leftover indices that do not fill a triple are ignored.
        for (size_t i = 0; i + 2 < m.mesh->indices.size(); i += 3) {
            float box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
            for (size_t k = 0; k < 3; ++k) {
                const int index = base + int(m.mesh->indices[i + k]);
                g.triangles.push_back(index);
                box[0] = std::min(box[0], g.vertices[size_t(index) * 3]);
                box[1] = std::min(box[1], g.vertices[size_t(index) * 3 + 2]);
                box[2] = std::max(box[2], g.vertices[size_t(index) * 3]);
                box[3] = std::max(box[3], g.vertices[size_t(index) * 3 + 2]);
            }
            g.boxes.insert(g.boxes.end(), box, box + 4);
        }
    }
    return g;
}

// The triangles of one tile (and its border): the terrain cells under it and the mesh triangles over it.
struct TileInput {
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
};

void collectTile(const Geometry& g, const float* low, const float* high, TileInput& in) {
    // Clearing keeps the capacity, so a worker reuses the same buffers from tile to tile.
    in.vertices.clear();
    in.triangles.clear();
    for (const HeightField* f : g.terrains) {
        const float c = f->cellSize;
        // Rounds outward so cells partly under the tile are included: with 2 m cells from origin
        // 0, a tile from 3 to 7 takes samples 1 to 4, covering 2 to 8. A terrain wholly to one
        // side clamps both ends to the same sample and is skipped below.
        const int x0 = std::clamp(int(std::floor((low[0] - f->origin.x) / c)), 0, f->columns - 1);
        const int x1 = std::clamp(int(std::ceil((high[0] - f->origin.x) / c)), 0, f->columns - 1);
        const int z0 = std::clamp(int(std::floor((low[2] - f->origin.z) / c)), 0, f->rows - 1);
        const int z1 = std::clamp(int(std::ceil((high[2] - f->origin.z) / c)), 0, f->rows - 1);
        if (x1 <= x0 || z1 <= z0) continue;
        const int base = int(in.vertices.size() / 3), width = x1 - x0 + 1;
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                in.vertices.insert(in.vertices.end(), {f->origin.x + float(x) * c, f->origin.y + f->at(x, z),
                                                       f->origin.z + float(z) * c});
        // Each cell as two triangles facing up, split along the (x + 1, z)-(x, z + 1) diagonal.
        for (int z = 0; z < z1 - z0; ++z)
            for (int x = 0; x < x1 - x0; ++x) {
                // With base 0, width 4 and cell (1, 1), a is 5, b is 9 and d is 10, giving
                // triangles 5, 9, 6 and 6, 9, 10. This winding matters: the slope test reads the
                // normal, and a reversed triangle would face down and not be walkable.
                const int a = base + z * width + x, b = a + width, d = b + 1;
                in.triangles.insert(in.triangles.end(), {a, b, a + 1, a + 1, b, d});
            }
    }
    const int base = int(in.vertices.size() / 3);
    // The full mesh vertex list is copied only if some triangle uses it, which spares tiles that
    // hold terrain alone.
    bool anyMesh = false;
    for (size_t t = 0; t < g.triangles.size() / 3; ++t) {
        const float* box = &g.boxes[t * 4];
        // Boxes store x then z, while the bounds are x, y, z, hence index 2 of the bounds against
        // 1 and 3 of the box. Touching edges count as overlap.
        if (box[2] < low[0] || box[0] > high[0] || box[3] < low[2] || box[1] > high[2]) continue;
        for (size_t k = 0; k < 3; ++k)
            in.triangles.push_back(base + g.triangles[t * 3 + k]);
        anyMesh = true;
    }
    // Mesh triangles index the shared vertex list, appended after the terrain's.
    if (anyMesh) in.vertices.insert(in.vertices.end(), g.vertices.begin(), g.vertices.end());
    // Zero is Recast's null area; the slope test later marks the walkable triangles.
    in.areas.assign(in.triangles.size() / 3, 0);
}

struct Grid {
    float origin[3];
    float tileWorld;
    int tilesX, tilesZ;
    int polyBits;
};

// The numbered steps of Recast's tile build; an empty result is a tile with nothing walkable.
std::vector<unsigned char> buildTile(const Geometry& g, const BuildSettings& s, const Grid& grid, int tx,
                                     int tz, TileInput& in, bool& tooManyPolys) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Metres become voxels, rounded against the agent: height and radius up, climb down. With 0.25
    // m cells, a height of 1.9 needs 8 voxels and a climb of 0.4 allows 1.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = int(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    cfg.minRegionArea = int(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = int(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // Erosion and region building need to see past the tile's edge, or neighbouring tiles would
    // not meet. A radius of 3 cells gives a border of 6, so a 64-cell tile is voxelized as 76 by
    // 76.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    const float border = float(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = grid.origin[0] + float(tx) * grid.tileWorld - border;
    // Height bounds are the same for every tile, so voxel layers line up across tile edges. The
    // top is raised by the agent's height.
    cfg.bmin[1] = g.low[1];
    cfg.bmin[2] = grid.origin[2] + float(tz) * grid.tileWorld - border;
    cfg.bmax[0] = grid.origin[0] + float(tx + 1) * grid.tileWorld + border;
    cfg.bmax[1] = g.high[1] + s.agentHeight;
    cfg.bmax[2] = grid.origin[2] + float(tz + 1) * grid.tileWorld + border;

    // 1. the tile's triangles
    collectTile(g, cfg.bmin, cfg.bmax, in);
    if (in.triangles.empty()) return {};
    rcContext ctx(false);
    const int vertexCount = int(in.vertices.size() / 3), triangleCount = int(in.triangles.size() / 3);

    // 2. voxels: walkable triangles rasterized, then spans too low, on ledges or under obstacles removed
    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return {};
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.vertices.data(), vertexCount,
                            in.triangles.data(), triangleCount, in.areas.data());
    if (!rcRasterizeTriangles(&ctx, in.vertices.data(), vertexCount, in.triangles.data(), in.areas.data(),
                              triangleCount, *solid, cfg.walkableClimb))
        return {};
    // The order matters: this filter can make spans walkable again, so running it after the ledge
    // filter would undo that one's work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    // 3. open space, shrunk by the agent's radius, cut into regions
    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return {};
    // The compact field holds its own data, so the voxels can go now, lowering the memory each
    // worker holds.
    solid.reset();
    // Erosion comes first so that the distance field and the regions grown from it describe only
    // the space the agent's centre may occupy.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return {};

    // 4. region outlines, then convex polygons and their height detail
    RcPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        contours->nconts == 0)
        return {};
    RcPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys) || polys->npolys == 0)
        return {};
    RcPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return {};
    // Polygon indices must fit the grid's bits. The flag separates this failure from an ordinary
    // empty tile, so the whole build can report it.
    if (polys->npolys > (1 << grid.polyBits)) {
        tooManyPolys = true;
        return {};
    }

    // 5. Detour's tile
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    dtNavMeshCreateParams params;
    // Fields not set below stay zero, which means no off-mesh connections.
    std::memset(&params, 0, sizeof params);
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants these three in metres, unlike the voxel counts in the config.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tx;
    // Detour calls the second grid axis y; here it runs along world z.
    params.tileY = tz;
    params.tileLayer = 0;
    // Recast has already taken the border off these bounds, so they are the tile's own, not the
    // widened ones in the config.
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return {};
    // Copied because the block comes from Detour's allocator and has to go back through dtFree.
    std::vector<unsigned char> tile(data, data + size);
    dtFree(data);
    return tile;
}

// The smallest number of bits that can number `count` items: 1 gives 0, 5 gives 3 and 8 gives 3.
int bitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count)
        ++bits;
    return bits;
}

} // namespace

std::string buildTiles(const Sources& sources, const BuildSettings& settings, TileSet& tiles) {
    // Written as negated comparisons so that NaN is refused too.
    if (!(settings.cellSize > 0) || !(settings.cellHeight > 0) || settings.tileSize < 16)
        return "bad build settings";
    const Geometry g = gather(sources);
    if (g.low[0] > g.high[0]) return "no walkable geometry";

    Grid grid{};
    std::memcpy(grid.origin, g.low, sizeof grid.origin);
    grid.tileWorld = float(settings.tileSize) * settings.cellSize;
    // A 50 m extent with 19.2 m tiles gives 3. The minimum of 1 covers geometry with no extent
    // along an axis.
    grid.tilesX = std::max(1, int(std::ceil((g.high[0] - g.low[0]) / grid.tileWorld)));
    grid.tilesZ = std::max(1, int(std::ceil((g.high[2] - g.low[2]) / grid.tileWorld)));
    const int tileCount = grid.tilesX * grid.tilesZ;
    const int tileBits = bitsFor(tileCount);
    // Tiles and polygons share the reference bits: 100 tiles take 7, leaving 15, or 32768 polygons
    // per tile. The check below fails once tiles need more than 14 bits, that is, above 16384
    // tiles.
    grid.polyBits = std::min(kMaxPolyBits, kRefBits - tileBits);
    if (grid.polyBits < 8) return "too many tiles: raise the tile size";

    // Tiles are independent: workers take the next one until none is left.
    std::vector<std::vector<unsigned char>> built(static_cast<size_t>(tileCount));
    std::atomic<int> next{0};
    std::atomic<bool> tooManyPolys{false};
    auto work = [&] {
        TileInput input;
        // Numbers run along x first: with 4 tiles across, number 6 is tile (2, 1).
        for (int i = next++; i < tileCount; i = next++) {
            bool overflow = false;
            built[size_t(i)] =
                buildTile(g, settings, grid, i % grid.tilesX, i / grid.tilesX, input, overflow);
            if (overflow) tooManyPolys = true;
        }
    };
    // The thread count may be reported as 0, so at least one is used. The calling thread is one of
    // the workers, which is why the loop below starts at 1.
    const int workers = std::clamp(int(std::thread::hardware_concurrency()), 1, std::min(tileCount, 16));
    std::vector<std::thread> threads;
    for (int i = 1; i < workers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
    if (tooManyPolys) return "too many polygons in a tile: lower the tile size";

    TileSet out;
    std::memcpy(out.origin, grid.origin, sizeof out.origin);
    out.tileWorldSize = grid.tileWorld;
    // Rounded up to powers of two, matching the bit split above.
    out.maxTiles = 1 << tileBits;
    out.maxPolysPerTile = 1 << grid.polyBits;
    for (auto& tile : built)
        if (!tile.empty()) out.tiles.push_back(std::move(tile));
    if (out.tiles.empty()) return "nothing walkable";
    tiles = std::move(out);
    return {};
}

} // namespace qt::navigation
