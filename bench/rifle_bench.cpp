// The rifle's shots in the Hunt valley (its scenery colliders, dinosaurs with their hit
// receivers at 150 to 550 m):
//  - one shot's start: the first ray and the trajectory prediction over its whole look-ahead
//    (6000 one-metre steps), as the bullet does it (one trail query) and in its naive form (one
//    ray per step); a check first proves both find the same receiver hits on every shot;
//  - one physics step with 10 bullets in flight (and 1 to 200): their steering and rays, then the
//    world's step.
#include "dinosaurs/dinosaur_spawn.h"
#include "platform/animation/animation_system.h"
#include "platform/core/camera.h"
#include "platform/core/data_dir.h"
#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/prefs.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"
#include "scenes/game_scenes.h"
#include "sniper/as_bullet.h"
#include "sniper/as_bullet_hiter.h"
#include "sniper/flight_path.h"
#include "sniper/gun.h"

#include <array>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {
using namespace qt;
using physics::RaycastHit;

constexpr float kMuzzleVelocity = 790; // metres per second
constexpr int kLookAhead = 6000;       // prediction steps
constexpr float kFirstRay = 60;        // metres

struct Shot {
    Vec3 origin, velocity;
};

struct HuntValley {
    Engine engine;
    PhysicsSystem& physics = engine.addSystem<PhysicsSystem>();
    std::vector<Shot> shots;
    Vec3 eye{0};

    HuntValley() {
        engine.addSystem<AnimationSystem>();
        engine.addSystem<NavigationSystem>();
        engine.setDataDir(resolveDataDir(""));
        engine.prefs.open("", &engine.log);
        engine.prefs.set("HuntKey", 1);
        registerGameScenes(engine.scenes);
        engine.loadSceneImmediately(1);
        engine.runFrame(1.0 / 60);
        for (Object* o : engine.objects())
            if (o->name == "ViewCamera") eye = o->position();
        placeDinosaursAndAim();
    }
    ~HuntValley() { engine.shutdown(); }

    // Dinosaurs fanned out across the valley; at each a shot held over for the drop (a hit) and
    // one over its back (a miss); and shots into the ground, the sky and along the valley.
    void placeDinosaursAndAim() {
        const Object& dino = *DinosaurSpawn::instance->dinoObject;
        for (int i = 0; i < 9; ++i) {
            const float range = 150 + 50.0f * float(i), bearing = -40 + 10.0f * float(i);
            Vec3 at = eye + Vec3(std::sin(bearing * kDeg2Rad), 0, std::cos(bearing * kDeg2Rad)) * range;
            RaycastHit ground;
            if (physics::raycast(at + Vec3(0, 400, 0), {0, -1, 0}, 1000, ground)) at.y = ground.point.y;
            Object* copy = engine.instantiate(dino, at, fromEuler({0, 90, 0}));
            const Vec3 body = copy->child(0)->position();
            const float flight = glm::distance(body, eye) / kMuzzleVelocity;
            aim(body + Vec3(0, 4.905f * flight * flight, 0));
            aim(body + Vec3(0, 6, 0));
        }
        aim(eye + Vec3(30, -20, 100));
        aim(eye + Vec3(-20, 40, 100));
        aim(eye + Vec3(0, -2, 100));
    }
    void aim(const Vec3& point) { shots.push_back({eye, glm::normalize(point - eye) * kMuzzleVelocity}); }
};

bool hasReceiver(const Collider& c) {
    return c.object().get<AS_BulletHiter>() != nullptr;
}

// The shot's start as the bullet makes it: the first ray, then one trail query along the arc.
physics::TrailHit shotStart(const Shot& s, std::vector<Vec3>& points, std::span<RaycastHit> hits) {
    std::array<RaycastHit, 32> first;
    benchmark::DoNotOptimize(physics::raycastAll(s.origin, s.velocity, kFirstRay, first));
    predictFlight(s.origin, s.velocity, physics::gravity(), Vec3(0), 1 / glm::length(s.velocity), kLookAhead,
                  points);
    return firstReceiverOnFlight(points, hits);
}

// The naive form: every one-metre step cast in turn until one meets a receiver.
physics::TrailHit naiveShotStart(const Shot& s, std::vector<Vec3>& points, std::span<RaycastHit> hits) {
    std::array<RaycastHit, 32> first;
    benchmark::DoNotOptimize(physics::raycastAll(s.origin, s.velocity, kFirstRay, first));
    predictFlight(s.origin, s.velocity, physics::gravity(), Vec3(0), 1 / glm::length(s.velocity), kLookAhead,
                  points);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const int n = physics::raycastAll(points[i], points[i + 1] - points[i], 1, hits);
        int count = 0;
        for (int k = 0; k < n; ++k)
            if (hasReceiver(*hits[size_t(k)].collider)) hits[size_t(count++)] = hits[size_t(k)];
        if (count > 0) return {int(i), count};
    }
    return {};
}

bool sameHits(const HuntValley& valley, int& hitting) {
    std::vector<Vec3> points;
    std::array<RaycastHit, 32> fast, naive;
    hitting = 0;
    for (const Shot& s : valley.shots) {
        const physics::TrailHit a = shotStart(s, points, fast), b = naiveShotStart(s, points, naive);
        if (a.ray != b.ray || a.count != b.count) return false;
        for (int i = 0; i < a.count; ++i)
            if (fast[size_t(i)].collider != naive[size_t(i)].collider ||
                fast[size_t(i)].point != naive[size_t(i)].point)
                return false;
        hitting += a.ray >= 0;
    }
    return true;
}

template <physics::TrailHit (*Start)(const Shot&, std::vector<Vec3>&, std::span<RaycastHit>)>
void runShots(benchmark::State& state, const char* form) {
    HuntValley valley;
    int hitting = 0;
    if (!sameHits(valley, hitting)) {
        state.SkipWithError("the trail query and the naive rays disagree");
        return;
    }
    std::vector<Vec3> points;
    std::array<RaycastHit, 32> hits;
    size_t shot = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Start(valley.shots[shot], points, hits));
        shot = (shot + 1) % valley.shots.size();
    }
    state.SetLabel(std::string(form) + ", per shot; same hits on all " + std::to_string(valley.shots.size()) +
                   " shots, " + std::to_string(hitting) + " find a dinosaur");
}

void BM_RifleShotStart(benchmark::State& state) {
    runShots<shotStart>(state, "trail query");
}
BENCHMARK(BM_RifleShotStart)->Unit(benchmark::kMicrosecond);

void BM_RifleShotStartNaive(benchmark::State& state) {
    runShots<naiveShotStart>(state, "one ray per step");
}
BENCHMARK(BM_RifleShotStartNaive)->Unit(benchmark::kMicrosecond);

// `count` bullets from the rifle's template, refired every 20 steps (0.4 s, some 300 m of flight).
void stepBullets(benchmark::State& state, int count) {
    HuntValley valley;
    Gun* gun = nullptr;
    for (Object* o : valley.engine.objects())
        if (o->name == "Rifle") gun = o->get<Gun>();
    std::vector<AS_Bullet*> bullets;
    auto fire = [&] {
        for (AS_Bullet* b : bullets)
            valley.engine.destroy(&b->object());
        bullets.clear();
        for (int i = 0; i < count; ++i) {
            // Beyond the valley's shots, copies of them each a tenth of a degree higher: no two
            // bullets share a path, as none do in play.
            const Shot& s = valley.shots[size_t(i) % valley.shots.size()];
            const float lift = 0.1f * float(size_t(i) / valley.shots.size());
            const Vec3 v =
                glm::angleAxis(lift * kDeg2Rad, glm::normalize(glm::cross(s.velocity, Vec3(0, 1, 0)))) *
                s.velocity;
            Object* b = valley.engine.instantiate(*gun->Bullets, s.origin, lookRotation(v));
            bullets.push_back(b->get<AS_Bullet>());
        }
        valley.engine.runFrame(0); // the bullets start: first ray, prediction, launch
        valley.engine.time.setTimeScale(1);
        valley.engine.time.setFixedDeltaTime(0.02f);
    };
    fire();
    const float step = 0.02f;
    int steps = 0;
    for (auto _ : state) {
        for (AS_Bullet* b : bullets)
            b->fixedUpdate();
        valley.physics.fixedStep(step);
        valley.physics.deliverCollisions();
        for (AS_Bullet* b : bullets)
            b->update();
        if (++steps % 20 == 0) {
            state.PauseTiming();
            fire();
            state.ResumeTiming();
        }
    }
    state.SetComplexityN(count);
    state.SetLabel(std::to_string(count) +
                   " bullets' steering and rays, then the world's step, in the Hunt valley");
}

void BM_RiflePhysicsStepTenBullets(benchmark::State& state) {
    stepBullets(state, 10);
}
BENCHMARK(BM_RiflePhysicsStepTenBullets)->Unit(benchmark::kMicrosecond);

// The same with more bullets: each one's rays and the world's sync must cost the same however
// many others fly.
void BM_RiflePhysicsStepBullets(benchmark::State& state) {
    stepBullets(state, int(state.range(0)));
}
BENCHMARK(BM_RiflePhysicsStepBullets)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace
