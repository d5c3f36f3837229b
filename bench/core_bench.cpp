// Frame cost of the engine core: many behaviours, many waiting routines.
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

#include <benchmark/benchmark.h>

namespace {
using namespace qt;

// Times single Engine::runFrame calls under two loads, empty updates and suspended routines, each
// on an engine of its own.
class Idle : public Behaviour {
    QT_COMPONENT(Idle)
    void update() override {}
};

// At 1/60 s a frame, a 1e6 s wait needs about 60 million frames to end, so the routines stay
// suspended during the timing.
class Sleeper : public Behaviour {
    QT_COMPONENT(Sleeper)
    Routine sleep() { co_await wait::seconds(1e6f); }
};

void BM_FrameWith1000Behaviours(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i)
        engine.createObject("o")->add<Idle>();
    // Runs outside the timed loop, which keeps work done only on the first frame out of the
    // result.
    engine.runFrame(1.0 / 60);
    for (auto _ : state)
        engine.runFrame(1.0 / 60);
    state.SetLabel("1000 objects, one empty update each");
}
BENCHMARK(BM_FrameWith1000Behaviours)->Unit(benchmark::kMicrosecond);

void BM_FrameWith10000WaitingRoutines(benchmark::State& state) {
    Engine engine;
    auto* s = engine.createObject("sleepers")->add<Sleeper>();
    // One behaviour starts them all, so the load is waits, not objects.
    for (int i = 0; i < 10000; ++i)
        s->startRoutine(s->sleep());
    engine.runFrame(1.0 / 60);
    for (auto _ : state)
        engine.runFrame(1.0 / 60);
    state.SetLabel("10000 seconds waits, none due");
}
BENCHMARK(BM_FrameWith10000WaitingRoutines)->Unit(benchmark::kMicrosecond);

} // namespace
