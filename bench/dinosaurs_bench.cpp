// Game-logic cost of a frame with dinosaurs: every behaviour, physics, animation and navigation of
// a headless run of the real Hunt and Survive scenes, nothing drawn. The dinosaurs stand at points
// along the scenes' own paths, and every run is short enough that none reaches its path's end.
#include "bench/mode_scene.h"
#include "dinosaurs/dianosur_moving.h"
#include "dinosaurs/dinosaur_spawn.h"
#include "dinosaurs/running_dinosaurs.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "scenes/game_scenes.h"

#include <benchmark/benchmark.h>

namespace {
using namespace qt;
using bench::ModeScene;

using Path = std::vector<Handle<Object>>;

constexpr int kFrames = 1200; // 20 s of game time a run

// A copy of `original` on the ground `along` (0..1) of the way down `path`, heading on from there.
Object* dinosaurOnPath(Engine& e, const Object& original, const Path& path, float along) {
    float total = 0;
    for (size_t k = 1; k < path.size(); ++k)
        total += glm::distance(path[k - 1]->position(), path[k]->position());
    float left = along * total;
    size_t leg = 1;
    for (; leg + 1 < path.size(); ++leg) {
        const float length = glm::distance(path[leg - 1]->position(), path[leg]->position());
        if (left < length) break;
        left -= length;
    }
    const Vec3 a = path[leg - 1]->position(), b = path[leg]->position();
    Vec3 at = a + (b - a) * std::min(1.0f, left / glm::distance(a, b));
    // The ground itself, under any tree or rock standing there.
    physics::RaycastHit hits[16];
    const int n = physics::raycastAll(at + Vec3(0, 200, 0), {0, -1, 0}, 400, hits);
    for (int h = 0; h < n; ++h)
        if (hits[h].transform->name == "Terrain") at.y = hits[h].point.y;
    Object* copy = e.instantiate(original, at, lookRotation(b - a));
    auto* dino = copy->get<DianosurMoving>() ? copy->get<DianosurMoving>() : copy->add<DianosurMoving>();
    dino->targets = path;
    dino->i = int(leg);
    return copy;
}

DinosaurSpawn& quietHuntSpawner(Engine& e) {
    DinosaurSpawn* spawner = e.findAll<DinosaurSpawn>().front();
    spawner->waiting = 1e9f; // the benchmark places every dinosaur itself
    return *spawner;
}

// A normal dinosaur shot dead: it lies still, blinks and is destroyed 3.8 s later.
Handle<Object> fallen(Engine& e, DinosaurSpawn& spawner) {
    Object* d = dinosaurOnPath(e, *spawner.dinoObject, spawner.path2, 0.3f);
    spawner.totalDinosaurs.push_back(d);
    d->get<DianosurMoving>()->dinoHitted(50);
    d->get<DianosurMoving>()->dinoHitted(50);
    return d;
}

void runHunt(benchmark::State& state, int normal, int attack, bool withFallen) {
    ModeScene scene(kHuntScene);
    Engine& e = scene.engine;
    DinosaurSpawn& spawner = quietHuntSpawner(e);
    const Path* paths[] = {&spawner.path1, &spawner.path2, &spawner.path3};
    for (int k = 0; k < normal; ++k) {
        // On the valley floor, between the ridges the paths come in and go out over.
        const float along = 0.15f + 0.55f * float(k / 3) / float(std::max(1, (normal + 2) / 3));
        spawner.totalDinosaurs.push_back(dinosaurOnPath(e, *spawner.dinoObject, *paths[k % 3], along));
    }
    for (int k = 0; k < attack; ++k)
        spawner.attackDinosaurs.push_back(dinosaurOnPath(e, *spawner.AttackDino, spawner.attack1, 0.05f));
    scene.frame();
    Handle<Object> falling = withFallen ? fallen(e, spawner) : Handle<Object>();
    for (auto _ : state) {
        if (withFallen && !falling) {
            state.PauseTiming();
            falling = fallen(e, spawner);
            state.ResumeTiming();
        }
        scene.frame();
    }
    state.counters["dinosaurs"] = double(spawner.totalDinosaurs.size() + spawner.attackDinosaurs.size());
    state.SetComplexityN(normal + attack);
}

void BM_HuntFrame(benchmark::State& state) {
    runHunt(state, 5, 1, true);
    state.SetLabel("5 walking or running, 1 attack dinosaur, 1 falling");
}
BENCHMARK(BM_HuntFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_HuntFrameWithoutDinosaurs(benchmark::State& state) {
    runHunt(state, 0, 0, false);
    state.SetLabel("the same scene with no dinosaur: the rest of the frame");
}
BENCHMARK(BM_HuntFrameWithoutDinosaurs)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_HuntStress(benchmark::State& state) {
    runHunt(state, int(state.range(0)), 0, false);
    state.SetLabel(std::to_string(state.range(0)) + " dinosaurs spread over the three paths");
}
BENCHMARK(BM_HuntStress)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(300)
    ->Iterations(kFrames / 2)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_SurviveFrame(benchmark::State& state) {
    ModeScene scene(kSurviveScene);
    Engine& e = scene.engine;
    RunningDinosaurs& spawner = *e.findAll<RunningDinosaurs>().front();
    spawner.stopSpawning = true; // the benchmark places the runners itself
    const Path* paths[] = {&spawner.path1, &spawner.path2, &spawner.path3};
    for (int k = 0; k < 10; ++k)
        spawner.activeDinosaurs.push_back(
            dinosaurOnPath(e, *spawner.runningDino, *paths[k % 3], 0.04f * float(k / 3)));
    scene.frame();
    for (auto _ : state)
        scene.frame();
    state.counters["runners"] = double(spawner.activeDinosaurs.size());
    state.SetLabel("10 runners on their three paths, the patroller and the ground enemy");
}
BENCHMARK(BM_SurviveFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

} // namespace
