// Dinosaurs face where they go and lean no more than the ground under them: sampled every frame
// over seeded rounds of both modes, charges up the hill included.
#include "dinosaurs/dinosaur_scene.h"
#include "platform/core/game_time.h"
#include "platform/core/random.h"
#include "platform/physics/physics.h"

#include <map>

namespace qt::testing {
namespace {

constexpr float kMoving = 0.5f;      // metres per second over the ground
constexpr float kFarOff = 45;        // degrees between facing and motion that read as sliding
constexpr float kSlideShare = 0.02f; // share of moving samples allowed that far off (corners)
constexpr float kLeanMargin = 6;     // degrees of lean beyond the ground's slope

struct Tally {
    int moving = 0, farOff = 0, overLean = 0;
    float worstLean = 0; // degrees beyond the slope
};

// The ground's slope along `heading` (level, unit length) at `at`, in degrees, from the terrain
// two metres before and behind.
float groundSlope(const Vec3& at, const Vec3& heading) {
    auto height = [](const Vec3& p) {
        physics::RaycastHit hit;
        return physics::raycast(p + Vec3(0, 30, 0), {0, -1, 0}, 60, hit) ? hit.point.y : p.y;
    };
    const float rise = height(at + heading * 2.0f) - height(at - heading * 2.0f);
    return std::atan2(std::abs(rise), 4.0f) * kRad2Deg;
}

class FacingTest : public DinosaurSceneTest {
  protected:
    std::map<const Object*, Vec3> last_;

    void sample(Tally& t) {
        const float dt = engine.time.deltaTime();
        std::map<const Object*, Vec3> now;
        for (Object* o : engine.objects()) {
            const DianosurMoving* d = o->get<DianosurMoving>();
            if (!d || o->destroyed() || engine.isTemplate(*o) || d->hit) continue;
            now[o] = o->position();
            auto before = last_.find(o);
            if (before == last_.end() || dt <= 0) continue;
            const Vec3 step = o->position() - before->second;
            const Vec2 motion{step.x, step.z};
            const Vec3 f = o->forward();
            const Vec2 facing{f.x, f.z};
            if (glm::length(motion) / dt < kMoving || glm::length(facing) <= 0) continue;
            ++t.moving;
            const float off =
                std::acos(std::clamp(glm::dot(glm::normalize(motion), glm::normalize(facing)), -1.0f, 1.0f)) *
                kRad2Deg;
            if (off > kFarOff) ++t.farOff;
            const float lean = std::asin(std::clamp(std::abs(f.y), 0.0f, 1.0f)) * kRad2Deg;
            const float beyond = lean - groundSlope(o->position(), glm::normalize(Vec3(f.x, 0, f.z)));
            t.worstLean = std::max(t.worstLean, beyond);
            if (beyond > kLeanMargin) ++t.overLean;
        }
        last_ = std::move(now);
    }

    Tally run(int scene, std::uint64_t seed, int seconds, bool sendAttacks) {
        engine.random.seed(seed);
        enter(scene);
        last_.clear();
        Tally t;
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (sendAttacks && frame % (40 * 60) == 20 * 60) DinosaurSpawn::instance->attackStart = true;
            frames(1);
            sample(t);
        }
        return t;
    }

    static void expectFacingItsWalk(const Tally& t) {
        ASSERT_GT(t.moving, 1000) << "dinosaurs walked";
        EXPECT_LE(float(t.farOff), kSlideShare * float(t.moving))
            << t.farOff << " of " << t.moving << " moving samples more than " << kFarOff << " degrees off";
        EXPECT_EQ(t.overLean, 0) << "leaning up to " << t.worstLean << " degrees beyond the ground's slope";
    }
};

TEST_F(FacingTest, HuntDinosaursFaceWhereTheyWalkAndLeanOnlyWithTheGround) {
    for (std::uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        expectFacingItsWalk(run(kHuntScene, seed, 90, true));
    }
}

TEST_F(FacingTest, RunnersFaceWhereTheyRunAndLeanOnlyWithTheGround) {
    expectFacingItsWalk(run(kSurviveScene, 1, 60, false));
}

} // namespace
} // namespace qt::testing
