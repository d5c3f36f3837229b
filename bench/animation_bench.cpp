// Frame cost of animation: a herd of segment models walking and blending between states.
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"

#include <benchmark/benchmark.h>

namespace {
using namespace qt;

// Times AnimationSystem::animate on a herd whose models share one controller and its two gait
// clips. The track names in gait and the child objects of each model are both formed as "Segment"
// plus a number, so the two must change together. The benchmark builds the herd, runs one whole
// engine frame untimed, then calls only animate in the loop while flipping State to keep
// transitions going.
constexpr int kSegments = 12; // a dinosaur: body, neck, head, jaw, tail pieces, four legs

std::shared_ptr<AnimationClip> gait(const std::string& name, float length, float metres, float swing) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    for (int s = 0; s < kSegments; ++s) {
        SegmentTrack& t = clip->track("Segment" + std::to_string(s));
        for (int k = 0; k <= 8; ++k) {
            const float time = length * float(k) / 8;
            // Adding s puts each segment 0.8 rad ahead of the one before, so they swing as a wave:
            // with swing 25, k = 2 on segment 0 and k = 0 on segment 2 both give 25 * sin(1.6),
            // about 25.
            t.rotation.key(time, angleAxis(swing * std::sin(float(k + s) * 0.8f), {1, 0, 0}));
        }
        t.position.key(0, {0, 1, float(s) * 0.2f}).key(length, {0, 1, float(s) * 0.2f});
    }
    // Travel over one cycle: Walk covers 1.4 m in 1 s, Run 3 m in 0.6 s, which is 5 m/s.
    clip->rootMotion.key(0, {0, 0, 0}).key(length, {0, 0, metres});
    return clip;
}

void BM_AnimateHerd(benchmark::State& state) {
    Engine engine;
    AnimationSystem& animation = engine.addSystem<AnimationSystem>();
    auto controller = std::make_shared<AnimatorController>();
    controller->addParameter("State", AnimatorParameter::Type::Int, 1);
    controller->addState("Walk", gait("Walk", 1.0f, 1.4f, 25));
    controller->addState("Run", gait("Run", 0.6f, 3.0f, 40));
    controller->addTransition("", "Walk", 0.3f).when("State", AnimatorCondition::Mode::Equals, 1);
    controller->addTransition("", "Run", 0.3f).when("State", AnimatorCondition::Mode::Equals, 3);
    std::vector<Animator*> herd;
    for (int d = 0; d < state.range(0); ++d) {
        Object* dino = engine.createObject("Dino");
        for (int s = 0; s < kSegments; ++s)
            engine.createObject("Segment" + std::to_string(s), dino);
        herd.push_back(dino->add<Animator>());
        herd.back()->controller = controller;
    }
    engine.runFrame(1.0 / 60);
    // Staggers the flips below: model 0 switches at frame 0, model 1 at frame 29.
    std::int64_t frame = 0;
    for (auto _ : state) {
        // Every dinosaur changes state twice a second, so a share of them is always blending.
        for (std::size_t i = 0; i < herd.size(); ++i)
            if ((frame + std::int64_t(i)) % 30 == 0)
                herd[i]->setInteger("State", herd[i]->getInteger("State") == 1 ? 3 : 1);
        animation.animate(1.0f / 60);
        ++frame;
    }
    state.SetLabel(std::to_string(state.range(0)) + " models of 12 segments, walking and running");
}
BENCHMARK(BM_AnimateHerd)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
