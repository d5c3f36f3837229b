// A dinosaur's path following, turning and pause, on the Hunt scene's real paths.
#include "dinosaurs/dinosaur_scene.h"
#include "platform/animation/animator.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace qt::testing {
namespace {

class DinosaurTest : public DinosaurSceneTest {
  protected:
    DinosaurTest() { enter(kHuntScene); }
};

// While the game is paused no dinosaur chooses a waypoint or takes speed from its animation,
// even with time running; unpaused it walks on from where it stood.
TEST_F(DinosaurTest, APausedGameMakesNoPathDecisionAndNoMove) {
    DianosurMoving& dino = sendAttackDinosaur();
    frames(60);
    const Vec3 before = dino.object().position();
    frames(60);
    const int heading = dino.i;
    manager().gamePaused = true;
    frames(1); // this frame's step may still carry the velocity set before the pause
    const Vec3 held = dino.object().position();
    frames(600);
    EXPECT_EQ(dino.i, heading);
    EXPECT_LT(glm::distance(dino.object().position(), held), 1e-3f);
    EXPECT_GT(glm::distance(held, before), 1.0f) << "it was walking";
    manager().gamePaused = false;
    frames(60);
    EXPECT_GT(glm::distance(dino.object().position(), held), 1.0f);
}

// Root motion is the only thing that moves it: the walk carries it at the clip's pace.
TEST_F(DinosaurTest, WalksAtItsAnimationsPaceTowardItsWaypoint) {
    DianosurMoving& dino = sendAttackDinosaur();
    frames(60);
    const Vec3 a = dino.object().position();
    frames(120);
    const Vec3 b = dino.object().position();
    const float speed = glm::length(Vec2(b.x - a.x, b.z - a.z)) / 2;
    EXPECT_NEAR(speed, 2.0f, 0.3f) << "the predator's walk";
    const Vec3 toWaypoint = dino.tempTarget->position() - b;
    EXPECT_GT(glm::dot(glm::normalize(Vec2(b.x - a.x, b.z - a.z)),
                       glm::normalize(Vec2(toWaypoint.x, toWaypoint.z))),
              0.95f);
    EXPECT_GT(glm::dot(dino.object().forward(), glm::normalize(toWaypoint)), 0.95f) << "turned toward it";
}

// It turns its heading toward a target above it but does not rear up at it: the lean is the
// ground's, and the valley floor is level.
TEST_F(DinosaurTest, TurnsTowardATargetAboveWithoutPitchingAndNotWhileTimeStands) {
    DianosurMoving& dino = sendAttackDinosaur();
    dino.stopDinoMoving(); // it lies still; only the turn acts
    Object* above = engine.createObject("Above");
    above->setPosition(dino.object().position() + Vec3(30, 30, 0));
    dino.tempTarget = above;
    manager().pauseButtonClicked(); // time scale 0
    const Quat before = dino.object().rotation();
    frames(30);
    EXPECT_EQ(dino.object().rotation(), before);
    manager().resumeButtonĆlicked();
    frames(120);
    const Vec3 f = dino.object().forward();
    EXPECT_GT(f.x, 0.99f);
    EXPECT_LT(std::abs(f.y), 0.05f);
}

// Steps that act on the agent are skipped once it is disabled: a fallen dinosaur hit again gets
// no new fall and moves no more.
TEST_F(DinosaurTest, AFallenDinosaurKeepsItsFallAndStaysPut) {
    DianosurMoving& dino = sendAttackDinosaur();
    dino.dinoHitted(50);
    frames(60); // the hit reaction is over, as it is by the next shot
    dino.dinoHitted(50);
    const int fall = dino.dinoAnimator->getInteger("State");
    EXPECT_TRUE(fall == 5 || fall == 6) << fall;
    EXPECT_FALSE(dino.agent->enabled());
    const Vec3 at = dino.object().position();
    for (int i = 0; i < 5; ++i) {
        dino.dinoHitted(50);
        frames(10);
        EXPECT_EQ(dino.dinoAnimator->getInteger("State"), fall);
    }
    EXPECT_LT(glm::distance(dino.object().position(), at), 1e-3f);
}

// The normal-spawn draw picks each of the three paths about as often.
TEST_F(DinosaurTest, NormalPathsAreDrawnWithEqualChance) {
    int counts[3] = {0, 0, 0};
    for (int n = 0; n < 3000; ++n) {
        const int id = DinosaurSpawn::instance->getID();
        ASSERT_GE(id, 0);
        ASSERT_LT(id, 3);
        ++counts[id];
    }
    for (int c : counts)
        EXPECT_NEAR(c, 1000, 100);
}

} // namespace
} // namespace qt::testing
