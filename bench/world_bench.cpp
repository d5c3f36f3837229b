// Building the Hunt scene as a replay does (art generated and navigation cached by an earlier
// build), and generating the art from nothing, as the first scene of a run does.
#include "art/dinosaurs.h"
#include "art/landscape.h"
#include "art/props.h"
#include "art/rifle.h"
#include "art/sounds.h"
#include "platform/animation/animation_system.h"
#include "platform/core/data_dir.h"
#include "platform/core/engine.h"
#include "platform/core/prefs.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/physics_system.h"
#include "scenes/game_scenes.h"

#include <benchmark/benchmark.h>

namespace {
using namespace qt;

// An engine with its systems, data folder, preferences and scene list set up but no scene loaded,
// so that a benchmark can time the load apart from the set-up.
struct SceneEngine {
    Engine engine;
    SceneEngine() {
        engine.addSystem<PhysicsSystem>();
        engine.addSystem<AnimationSystem>();
        engine.addSystem<NavigationSystem>();
        engine.setDataDir(resolveDataDir("")); // where the navigation cache is kept warm
        engine.prefs.open("", &engine.log);
        registerGameScenes(engine.scenes);
    }
    // The body runs before the engine member is destroyed, so shutdown works on a whole engine.
    ~SceneEngine() { engine.shutdown(); }
};

void BM_BuildHuntSceneWarm(benchmark::State& state) {
    {
        // This first build fills the caches untimed; the inner scope shuts its engine down before
        // the loop creates another.
        SceneEngine warmUp;
        warmUp.engine.loadSceneImmediately(1);
    }
    for (auto _ : state) {
        // Only loadSceneImmediately is timed; creating the engine and tearing it down happen while
        // the clock is paused.
        state.PauseTiming();
        auto scene = std::make_unique<SceneEngine>();
        state.ResumeTiming();
        scene->engine.loadSceneImmediately(1);
        state.PauseTiming();
        state.counters["objects"] = double(scene->engine.objects().size());
        // Reset by hand while paused: left to the end of the loop body, the shutdown would run
        // after ResumeTiming and be counted.
        scene.reset();
        state.ResumeTiming();
    }
    state.SetLabel("whole Hunt scene: world, HUD, managers");
}
BENCHMARK(BM_BuildHuntSceneWarm)->Unit(benchmark::kMillisecond);

void BM_GenerateWorldArt(benchmark::State& state) {
    for (auto _ : state) {
        const HeightField field = art::makeValleyHeightField();
        // Corners advance by the piece size, 50, and stop short of the last row and column: 1001
        // samples a side would give 20 x 20 corners, each made at five steps, 2000 pieces in all.
        for (int z = 0; z < field.rows - 1; z += 50)
            for (int x = 0; x < field.columns - 1; x += 50)
                for (int step : {1, 2, 4, 8, 50})
                    benchmark::DoNotOptimize(art::terrainPiece(field, x, z, 50, step));
        // The results are thrown away, so DoNotOptimize keeps the compiler from dropping the work.
        benchmark::DoNotOptimize(art::scatterProps(field, {}));
        for (art::DinoKind k : {art::DinoKind::Herbivore, art::DinoKind::Predator, art::DinoKind::Runner})
            benchmark::DoNotOptimize(art::makeDinosaur(k));
        benchmark::DoNotOptimize(art::makeRifle());
    }
    state.SetLabel("height field, terrain, props, dinosaurs, rifle");
}
BENCHMARK(BM_GenerateWorldArt)->Unit(benchmark::kMillisecond);

void BM_SynthesiseSounds(benchmark::State& state) {
    // One pass makes all five in turn, so the reported time is their sum, not the time of one
    // sound.
    for (auto _ : state) {
        benchmark::DoNotOptimize(art::rifleShot());
        benchmark::DoNotOptimize(art::dinoRoar());
        benchmark::DoNotOptimize(art::bigDinoDeath());
        benchmark::DoNotOptimize(art::gameOverMusic());
        benchmark::DoNotOptimize(art::ambience());
    }
    state.SetLabel("the five longest sounds");
}
BENCHMARK(BM_SynthesiseSounds)->Unit(benchmark::kMillisecond);

} // namespace
