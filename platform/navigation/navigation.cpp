/*
 * Turns walkable geometry into a navigation mesh, preferring a cache file found by a key over the
 * sources and settings. loadOrBuildNavMesh does the work without touching an engine; buildNavMesh
 * supplies the directory and log, and passes the result to the NavigationSystem. Cached and
 * freshly built tiles both become a mesh through NavMesh::fromTiles, which can turn down either.
 */
#include "platform/navigation/navigation.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/navigation/nav_cache.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/navigation_system.h"
#include "platform/navigation/recast/tile_builder.h"

#include <chrono>
#include <cstdio>

namespace qt::navigation {
namespace {

std::string milliseconds(std::chrono::steady_clock::time_point since) {
    char text[32];
    std::snprintf(
        text, sizeof text, "%.1f ms",
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count());
    return text;
}

} // namespace

// 1. the key of this input; 2. its cache file, when valid; 3. otherwise a build, written to the cache.
NavMeshLoad loadOrBuildNavMesh(const std::string& cacheDirectory, const Sources& sources,
                               const BuildSettings& settings, Log& log) {
    const auto started = std::chrono::steady_clock::now();
    const std::uint64_t key = cacheKey(sources, settings);
    // An empty path stands for no caching; both the read and the write below test it.
    const std::string path = cacheDirectory.empty() ? std::string() : cachePath(cacheDirectory, key);
    // Starts as a null mesh with BuildResult::Failed, so the early returns after an error report
    // failure as it stands.
    NavMeshLoad load;
    if (!path.empty()) {
        TileSet cached;
        switch (readCache(path, key, cached)) {
        case CacheRead::Loaded:
            // A file can pass readCache and still not form a mesh. load.mesh is then null, result
            // is still Failed, and control goes on to the build, which writes to the same path.
            if ((load.mesh = NavMesh::fromTiles(std::move(cached)))) {
                load.result = BuildResult::LoadedFromCache;
                log.info("navigation: mesh loaded from " + path + " in " + milliseconds(started));
                return load;
            }
            log.error("navigation: cache " + path + " holds a broken mesh, rebuilding");
            break;
        case CacheRead::Corrupt:
            log.error("navigation: cache " + path + " is corrupt, rebuilding");
            break;
        case CacheRead::Stale:
            log.info("navigation: cache " + path + " is stale, rebuilding");
            break;
        case CacheRead::Missing:
            break;
        }
    }
    TileSet tiles;
    if (const std::string error = buildTiles(sources, settings, tiles); !error.empty()) {
        log.error("navigation: cannot build the mesh: " + error);
        return load;
    }
    // Counted now, because the tiles are moved away before the log line needs the number.
    const size_t tileCount = tiles.tiles.size();
    std::string cacheNote;
    if (!path.empty()) {
        // A failed write costs only the cache: its error goes into the log note and the mesh is
        // still used. The write has to come before tiles is moved from.
        const std::string error = writeCache(path, key, tiles);
        cacheNote = error.empty() ? ", cached in " + path : ", not cached (" + error + ")";
    }
    load.mesh = NavMesh::fromTiles(std::move(tiles));
    if (!load.mesh) {
        log.error("navigation: the built mesh does not load");
        return load;
    }
    load.result = BuildResult::Built;
    log.info("navigation: mesh of " + std::to_string(tileCount) + " tiles built in " + milliseconds(started) +
             cacheNote);
    return load;
}

BuildResult buildNavMesh(Engine& engine, const Sources& sources, const BuildSettings& settings) {
    NavigationSystem* system = engine.system<NavigationSystem>();
    if (!system) {
        engine.log.error("navigation: no navigation system to build a mesh for");
        return BuildResult::Failed;
    }
    const std::string directory = engine.dataDir().empty() ? std::string() : engine.dataDir() + "/navcache";
    NavMeshLoad load = loadOrBuildNavMesh(directory, sources, settings, engine.log);
    // Done after a failure too: the null mesh replaces the current one and leaves the agents off
    // any mesh.
    system->setNavMesh(std::move(load.mesh));
    return load.result;
}

} // namespace qt::navigation
