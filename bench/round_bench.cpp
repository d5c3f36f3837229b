// Headless simulation speed of a whole Survive round, as soak runs, balance runs and the suite's
// scenario scripts play it: the scene built afresh (as a replay builds it), then frames on the
// virtual clock with the real spawner until a runner reaches the player. Nobody shoots, so the
// round lasts as long as the first runner needs to arrive (about a minute of game time).
#include "bench/mode_scene.h"
#include "dinosaurs/running_dinosaurs.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {
using namespace qt;
using bench::ModeScene;

constexpr int kLongestRound = 60 * 180; // frames: a round that runs away still ends

void BM_SurviveRoundHeadless(benchmark::State& state) {
    double simulated = 0, real = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto scene = std::make_unique<ModeScene>(kSurviveScene);
        int frames = 0;
        while (frames < kLongestRound && !RunningDinosaurs::instance->playerDead) {
            scene->frame();
            ++frames;
        }
        scene.reset();
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += frames * ModeScene::kFrame;
    }
    state.counters["game_s"] = simulated / double(state.iterations());
    state.counters["x_realtime"] = simulated / real; // game seconds per real second
    state.SetLabel("scene build and frames until a runner attacks");
}
BENCHMARK(BM_SurviveRoundHeadless)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
