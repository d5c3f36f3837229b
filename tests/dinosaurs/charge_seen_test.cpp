// A charge ends in front of the player: the dinosaur that attacks stands at the ledge, in clear
// view of the eye and within the look's reach, not somewhere below the rim.
#include "dinosaurs/dinosaur_scene.h"
#include "platform/animation/animator.h"
#include "platform/core/game_time.h"
#include "platform/core/random.h"
#include "platform/physics/physics.h"
#include "sniper/fps_controller.h"

namespace qt::testing {
namespace {

constexpr float kAtTheLedge = 8; // metres from the eye to the attacker's body

struct Mode {
    const char* name;
    int scene;
};

class ChargeSeenTest : public DinosaurSceneTest, public ::testing::WithParamInterface<Mode> {};

TEST_P(ChargeSeenTest, TheAttackerReachesTheLedgeInThePlayersView) {
    engine.random.seed(1);
    enter(GetParam().scene);
    if (GetParam().scene == kHuntScene) DinosaurSpawn::instance->attackStart = true;
    const Object* attacker = nullptr;
    for (int frame = 0; frame < 180 * 60 && !attacker; ++frame) {
        frames(1);
        for (Object* o : engine.objects()) {
            const DianosurMoving* d = o->get<DianosurMoving>();
            if (d && !o->destroyed() && d->dinoAnimator && d->dinoAnimator->getInteger("State") == 4)
                attacker = o;
        }
    }
    ASSERT_NE(attacker, nullptr) << "no charge reached its end";
    const Vec3 eye = named("ViewCamera")->position();
    const Vec3 body = attacker->child(0)->position();
    EXPECT_LT(glm::distance(eye, body), kAtTheLedge);

    const Vec3 to = body - eye;
    const FPSController& look = *named("Player")->get<FPSController>();
    const float yaw = std::atan2(to.x, to.z) * kRad2Deg;
    const float pitch = std::atan2(to.y, glm::length(Vec2(to.x, to.z))) * kRad2Deg;
    EXPECT_TRUE(yaw >= look.ControlMinX && yaw <= look.ControlMaxX) << yaw;
    EXPECT_GE(pitch, look.minimumY);
    physics::RaycastHit hit;
    const bool blocked = physics::raycast(eye, glm::normalize(to), glm::length(to), hit) &&
                         !(hit.transform && &hit.transform->root() == attacker);
    EXPECT_FALSE(blocked) << "hidden behind " << (hit.transform ? hit.transform->name : "");
}

INSTANTIATE_TEST_SUITE_P(Modes, ChargeSeenTest,
                         ::testing::Values(Mode{"Hunt", kHuntScene}, Mode{"Survive", kSurviveScene}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qt::testing
