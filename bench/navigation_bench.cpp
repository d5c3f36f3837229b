// Navigation on a game-sized scene: the mesh of a 1 km height field with a wall, built and
// loaded from its cache, and 50 agents walking on it.
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/testing/test_world.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
using namespace qt;

// The world is built on the first call and kept until the program ends, so the benchmarks share
// one terrain and the pointers taken from it in gameSources stay valid.
const TestWorld& gameWorld() {
    static const TestWorld world = makeGameSizedTestWorld();
    return world;
}

// Holds plain pointers into gameWorld's static object, so a Sources can be returned and copied
// freely. The identity matrix leaves the wall at its mesh's own coordinates.
navigation::Sources gameSources() {
    navigation::Sources sources;
    sources.terrains.push_back(gameWorld().terrain.get());
    sources.meshes.push_back({&gameWorld().wall, Mat4(1.0f)});
    return sources;
}

// The cached-load and agent benchmarks both use this folder with the same sources and default
// settings, so the mesh one leaves there can serve the other.
std::string cacheDirectory() {
    const char* root = std::getenv("QUARRYTRAIL_DATA_DIR");
    return (std::filesystem::path(root ? root : std::filesystem::temp_directory_path().string()) /
            "bench_navcache")
        .string();
}

// Argument: the cell size in centimetres.
void BM_NavMeshBuild1km(benchmark::State& state) {
    Log log;
    const navigation::Sources sources = gameSources();
    navigation::BuildSettings settings;
    // The argument 50 gives cells of 0.5 m, 100 gives cells of 1 m.
    settings.cellSize = float(state.range(0)) / 100.0f;
    int tiles = 0, polygons = 0;
    for (auto _ : state) {
        // The load lives for one pass of the loop, so releasing the mesh is part of the measured
        // time; the counts for the label are copied out before it goes.
        navigation::NavMeshLoad load = navigation::loadOrBuildNavMesh("", sources, settings, log);
        if (!load.mesh) {
            state.SkipWithError("the build failed");
            return;
        }
        tiles = load.mesh->tileCount();
        polygons = load.mesh->polygonCount();
    }
    state.SetLabel("cells of " + std::to_string(state.range(0)) + " cm, " + std::to_string(tiles) +
                   " tiles, " + std::to_string(polygons) + " polygons");
}
// A fixed three passes, as each is a whole build; wall time also counts work done off the calling
// thread.
BENCHMARK(BM_NavMeshBuild1km)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_NavMeshCachedLoad1km(benchmark::State& state) {
    Log log;
    const navigation::Sources sources = gameSources();
    const std::string directory = cacheDirectory();
    navigation::loadOrBuildNavMesh(directory, sources, {}, log); // the cache is there after this
    for (auto _ : state) {
        navigation::NavMeshLoad load = navigation::loadOrBuildNavMesh(directory, sources, {}, log);
        // A rebuild would also yield a mesh but be timed as if it were a load, so any other result
        // ends the benchmark.
        if (load.result != navigation::BuildResult::LoadedFromCache) {
            state.SkipWithError("the cache did not load");
            return;
        }
    }
    state.SetLabel("key check, file read, checksum, tiles linked");
}
BENCHMARK(BM_NavMeshCachedLoad1km)->Unit(benchmark::kMillisecond);

// Agents walk between points 100 to 400 m from the middle; each takes a new destination
// (planned within the measured frames) when it arrives.
void BM_NavAgents50(benchmark::State& state) {
    Engine engine;
    NavigationSystem& navigation = engine.addSystem<NavigationSystem>();
    navigation.setNavMesh(
        navigation::loadOrBuildNavMesh(cacheDirectory(), gameSources(), {}, engine.log).mesh);
    if (!navigation.navMesh()) {
        state.SkipWithError("no mesh");
        return;
    }
    // Each k turns about 137.5 degrees further, and the radius runs from 100 to 399 m: k = 9 gives
    // 333 % 300 = 33, so 133 m. The height is sampled from the terrain so that the point lies on
    // the ground.
    auto ringPoint = [](int k) {
        const float angle = float(k) * 2.3999632f, radius = 100.0f + float((k * 37) % 300);
        const float x = radius * std::cos(angle), z = radius * std::sin(angle);
        return Vec3(x, gameWorld().terrain->sample(x, z), z);
    };
    std::vector<NavMeshAgent*> agents;
    // One counter feeds both starts and destinations: agent 0 goes from point 0 to point 1, agent
    // 1 from 2 to 3, and the measured loop carries on from point 100.
    int next = 0;
    for (int i = 0; i < 50; ++i) {
        Object* o = engine.createObject("Agent");
        o->setPosition(ringPoint(next++));
        agents.push_back(o->add<NavMeshAgent>());
        agents.back()->speed = 6;
        agents.back()->setDestination(ringPoint(next++));
    }
    const float frame = 1.0f / 60.0f;
    navigation.animate(frame); // the first paths
    // Counts only destinations given inside the loop, not the 50 set before it.
    long planned = 0;
    for (auto _ : state) {
        navigation.animate(frame);
        // An agent still waiting for its path may have none yet; without the pending test it would
        // be given another destination every frame and inflate the count.
        for (NavMeshAgent* agent : agents)
            if (!agent->hasPath() && !agent->pathPending()) {
                agent->setDestination(ringPoint(next++));
                ++planned;
            }
    }
    state.counters["paths/frame"] = double(planned) / double(state.iterations());
    state.SetLabel("per frame, 50 agents at 6 m/s, separation on");
}
BENCHMARK(BM_NavAgents50)->Unit(benchmark::kMicrosecond);

} // namespace
