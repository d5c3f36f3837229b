#pragma once
// Building the scene's navigation mesh from its walkable geometry, as the scene builder does:
//
//     navigation::Sources sources;
//     sources.terrains.push_back(&field);              // world space
//     sources.meshes.push_back({&rockMesh, rockToWorld});
//     navigation::buildNavMesh(engine, sources);       // agents walk on it from now on
//
// The mesh is cached under the engine's data folder (<data>/navcache/<key>.bin), keyed by the
// geometry and settings; a later build with the same input loads it instead. A corrupt cache
// is logged and rebuilt.

#include "platform/core/mesh_data.h"

#include <memory>
#include <string>
#include <vector>

namespace qt {

class Engine;
class Log;
class NavMesh;

namespace navigation {

struct MeshSource {
    const MeshData* mesh = nullptr;
    Mat4 toWorld{1.0f};
};

// Read during the build only; nothing is kept.
struct Sources {
    std::vector<const HeightField*> terrains; // world space (a field's origin places it)
    std::vector<MeshSource> meshes;           // static meshes: buildings, walls, rocks
};

// Recast's voxel build. Lengths in metres, angles in degrees.
struct BuildSettings {
    float cellSize = 0.5f;             // horizontal voxel size
    float cellHeight = 0.1f;           // vertical voxel size; the mesh lies up to this above the ground
    float agentRadius = 0.5f;          // the mesh keeps this far from walls and edges
    float agentHeight = 2.0f;          // the clearance agents need
    float agentMaxClimb = 0.6f;        // ledges up to this high are stepped over
    float agentMaxSlope = 45.0f;       // steeper ground is not walkable
    int tileSize = 128;                // cells along a tile's side
    float regionMinSize = 8.0f;        // cells: smaller islands are dropped
    float regionMergeSize = 20.0f;     // cells: smaller regions merge into neighbours
    float edgeMaxLength = 12.0f;       // contour edges are split beyond this length
    float edgeMaxError = 1.3f;         // cells a simplified contour may stray
    float detailSampleDistance = 6.0f; // cells between height samples of the detail mesh
    float detailSampleMaxError = 1.0f; // cell heights the detail mesh may stray from the ground
};

enum class BuildResult { Built, LoadedFromCache, Failed };

struct NavMeshLoad {
    std::shared_ptr<NavMesh> mesh; // nullptr when it failed
    BuildResult result = BuildResult::Failed;
};

// The mesh for these sources: loaded from `cacheDirectory` when a valid cache of the same input
// is there, else built and written there (no cache when the directory is empty). One log line.
NavMeshLoad loadOrBuildNavMesh(const std::string& cacheDirectory, const Sources& sources,
                               const BuildSettings& settings, Log& log);

// As above with the engine's data folder, and the mesh handed to the engine's navigation system.
BuildResult buildNavMesh(Engine& engine, const Sources& sources, const BuildSettings& settings = {});

} // namespace navigation
} // namespace qt
