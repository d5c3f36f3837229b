// Physics on a game-sized scene: a 1 km height field with a wall and 60 capsule targets, bare
// (argument 0) or with as many mesh-collider trees as the game's valley has trees, bushes and rocks.
//  - the bullet's trajectory prediction (up to 6000 one-unit rays per shot), cast ray by ray and
//    as a ray trail that skips empty stretches; a check first proves both find the same hits;
//  - one physics step with 30 bodies moving over the terrain.
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/testing/test_world.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <vector>

namespace {
using namespace qt;
using physics::RaycastHit;

constexpr int kPredictionSteps = 6000;
constexpr float kMuzzleVelocity = 790; // metres per second
constexpr int kValleyProps = 2400;     // colliders of the valley's scenery

bool isTarget(const Collider& c) {
    return c.object().name.rfind("Target", 0) == 0;
}

// The scene, and a table of shots from a vantage point at the south edge: most aimed at a
// target (allowing for the drop), some over the targets' heads, into the ground or the sky.
struct Scene {
    Engine engine;
    PhysicsSystem& physics = engine.addSystem<PhysicsSystem>();
    TestWorld world = makeGameSizedTestWorld();
    std::vector<std::vector<Vec3>> shots;

    explicit Scene(int props) {
        addTestWorldColliders(engine, world);
        addTestForest(engine, world, props);
        const Vec3 vantage(0, world.terrain->sample(0, -480) + 1.6f, -480);
        auto shoot = [&](const Vec3& direction) {
            shots.emplace_back();
            ballisticTrail(vantage, glm::normalize(direction) * kMuzzleVelocity, physics::gravity(),
                           kPredictionSteps, shots.back());
        };
        for (size_t i = 0; i < world.targets.size(); i += 5) {
            const Vec3 aim = world.targets[i] + Vec3(0, world.targetHeight * 0.5f, 0);
            const float flight = glm::length(aim - vantage) / kMuzzleVelocity;
            shoot(aim + Vec3(0, 4.905f * flight * flight, 0) - vantage); // allowing for the drop
            shoot(aim + Vec3(0, 3, 0) - vantage);                        // over its head
        }
        shoot({0.3f, -0.05f, 1}); // into the ground
        shoot({-0.2f, 0.2f, 1});  // into the sky
        shoot({0, 0, 1});         // along the valley
    }
};

// Ray by ray, as the trajectory prediction describes it: the first step with a target hit.
int plainPrediction(const std::vector<Vec3>& points, std::span<RaycastHit> hits, int& count) {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const int n = physics::raycastAll(points[i], points[i + 1] - points[i], 1.0f, hits);
        count = 0;
        for (int k = 0; k < n; ++k)
            if (isTarget(*hits[size_t(k)].collider)) hits[size_t(count++)] = hits[size_t(k)];
        if (count > 0) return int(i);
    }
    count = 0;
    return -1;
}

bool sameHits(Scene& scene, int& hitShots) {
    std::array<RaycastHit, 16> plain, trail;
    hitShots = 0;
    for (const auto& points : scene.shots) {
        int plainCount = 0;
        const int plainRay = plainPrediction(points, plain, plainCount);
        const physics::TrailHit fast = physics::raycastTrail(points, 1.0f, isTarget, trail);
        if (fast.ray != plainRay || fast.count != plainCount) return false;
        for (int i = 0; i < fast.count; ++i)
            if (plain[size_t(i)].collider != trail[size_t(i)].collider ||
                plain[size_t(i)].point != trail[size_t(i)].point ||
                plain[size_t(i)].normal != trail[size_t(i)].normal)
                return false;
        hitShots += fast.ray >= 0;
    }
    return true;
}

std::string sceneLabel(const benchmark::State& state) {
    return state.range(0) ? ", " + std::to_string(state.range(0)) + " trees" : ", no scenery";
}

void BM_PhysicsTrajectoryPlainRays(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    std::array<RaycastHit, 16> hits;
    size_t shot = 0;
    long rays = 0;
    for (auto _ : state) {
        int count = 0;
        const int ray = plainPrediction(scene.shots[shot], hits, count);
        rays += ray < 0 ? kPredictionSteps : ray + 1;
        benchmark::DoNotOptimize(ray);
        shot = (shot + 1) % scene.shots.size();
    }
    state.counters["rays/shot"] = double(rays) / double(state.iterations());
    state.SetLabel("per shot, " + std::to_string(scene.shots.size()) + " shots in turn" + sceneLabel(state));
}
BENCHMARK(BM_PhysicsTrajectoryPlainRays)->Arg(0)->Arg(kValleyProps)->Unit(benchmark::kMillisecond);

void BM_PhysicsTrajectoryRayTrail(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    int hitShots = 0;
    if (!sameHits(scene, hitShots)) {
        state.SkipWithError("the ray trail and the plain rays disagree");
        return;
    }
    std::array<RaycastHit, 16> hits;
    size_t shot = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(physics::raycastTrail(scene.shots[shot], 1.0f, isTarget, hits));
        shot = (shot + 1) % scene.shots.size();
    }
    state.SetLabel("per shot; same hits as the plain rays on all " + std::to_string(scene.shots.size()) +
                   " shots (" + std::to_string(hitShots) + " find a target)" + sceneLabel(state));
}
BENCHMARK(BM_PhysicsTrajectoryRayTrail)->Arg(0)->Arg(kValleyProps)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep30Bodies(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 30; ++i) {
        Object* o = scene.engine.createObject("Body");
        if (i % 2)
            o->add<SphereCollider>(0.3f);
        else
            o->add<BoxCollider>(Vec3(0.4f, 0.2f, 0.6f));
        bodies.push_back(o->add<RigidBody>());
    }
    // Dropped and thrown across a hillside, again every 2 seconds so that none comes to rest.
    auto drop = [&] {
        for (size_t i = 0; i < bodies.size(); ++i) {
            const float x = -60.0f + 4.0f * float(i), z = 20.0f + 3.0f * float(i % 7);
            bodies[i]->object().setPose(Vec3(x, scene.world.terrain->sample(x, z) + 1.5f, z),
                                        Quat(1, 0, 0, 0));
            bodies[i]->setVelocity(Vec3(3, 0, 1.5f));
            bodies[i]->setAngularVelocity(Vec3(90, 0, 30));
        }
    };
    drop();
    const float step = scene.engine.time.fixedDeltaTime();
    int steps = 0;
    for (auto _ : state) {
        scene.physics.fixedStep(step);
        scene.physics.deliverCollisions();
        if (++steps % 100 == 0) {
            state.PauseTiming();
            drop();
            state.ResumeTiming();
        }
    }
    state.SetLabel("30 bodies over the 1 km terrain, 60 static capsules" + sceneLabel(state));
}
BENCHMARK(BM_PhysicsStep30Bodies)->Arg(0)->Arg(kValleyProps)->Unit(benchmark::kMicrosecond);

} // namespace
