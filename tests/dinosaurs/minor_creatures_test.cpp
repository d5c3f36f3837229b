// The creatures no spawner makes: the wandering animal, the patrolling dinosaur, the ground
// enemy and the collision probe.
#include "dinosaurs/animal_moving.h"
#include "dinosaurs/box_hitting.h"
#include "dinosaurs/dino_attack.h"
#include "dinosaurs/dinosaur_scene.h"
#include "dinosaurs/enemy.h"
#include "platform/core/log.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigid_body.h"

#include <algorithm>

namespace qt::testing {
namespace {

class HuntCreatureTest : public DinosaurSceneTest {
  protected:
    // The base class has already built the engine systems when this constructor body runs, so the
    // scene's objects load with physics and navigation present.
    HuntCreatureTest() { enter(kHuntScene); }
    AnimalMoving& animal() const { return *named("Wanderer")->get<AnimalMoving>(); }
};

TEST_F(HuntCreatureTest, TheAnimalWalksItsLoopInOrderAndRoundAgain) {
    AnimalMoving& a = animal();
    ASSERT_EQ(a.targets.size(), 5u);
    std::vector<int> visited;
    for (int s = 0; s < 60 * 600 && visited.size() < 7; ++s) {
        const int before = a.i;
        frames(1);
        // Records the index being left, not the new one. The list starts at 1 because that is the
        // index already held after the scene's first frame, and seven entries over five targets
        // prove the wrap from 4 to 0.
        if (a.i != before) visited.push_back(before);
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4, 0, 1, 2}));
}

TEST_F(HuntCreatureTest, AnUnscaredAnimalNeverMoves) {
    AnimalMoving& a = animal();
    a.scare = false;
    // Drops the path already under way, which clearing scare alone might leave running; the frame
    // after it lets leftover motion finish before the position is read.
    a.agent->resetPath();
    frames(1);
    const Vec3 at = a.object().position();
    const int next = a.i;
    frames(600);
    EXPECT_LT(glm::distance(a.object().position(), at), 1e-3f);
    EXPECT_EQ(a.i, next);
}

TEST_F(HuntCreatureTest, TheAnimalIsGoneOnceItsHealthRunsOut) {
    animal().loseHelth(60);
    frames(1);
    ASSERT_NE(named("Wanderer"), nullptr);
    EXPECT_FLOAT_EQ(animal().health, 40);
    animal().loseHelth(40);
    frames(1);
    // Looks the object up by name because animal() would dereference null here.
    EXPECT_EQ(named("Wanderer"), nullptr);
}

TEST_F(HuntCreatureTest, TheProbeNamesWhatItLandsOn) {
    std::vector<std::string> lines;
    engine.log.setSink([&](bool, const std::string& line) { lines.push_back(line); });
    engine.log.setForceEnabled(true);
    Object* box = engine.createObject("Box");
    box->setPosition(named("Wanderer")->position() + Vec3(0, 3, 0));
    box->add<BoxCollider>(Vec3(0.5f));
    box->add<RigidBody>();
    box->add<BoxHitting>();
    // Two seconds, time for the box to drop from three metres above the animal's position and
    // report its contact.
    frames(120);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "OtherTerrain"), lines.end());
}

class SurviveCreatureTest : public DinosaurSceneTest {
  protected:
    SurviveCreatureTest() { enter(kSurviveScene); }
    Enemy& enemy() const { return *named("GroundEnemy")->get<Enemy>(); }
};

TEST_F(SurviveCreatureTest, ThePatrollerLoopsOverItsWaypoints) {
    DinoAttack& patroller = *named("Patroller")->get<DinoAttack>();
    ASSERT_EQ(patroller.targets.size(), 4u);
    std::vector<int> chosen;
    for (int s = 0; s < 60 * 900 && chosen.size() < 5; ++s) {
        const int before = patroller.i;
        frames(1);
        // Unlike the animal's test this records the index just chosen, so a start at 0 gives 1
        // first, and the fifth entry shows the loop going round again.
        if (patroller.i != before) chosen.push_back(patroller.i);
    }
    EXPECT_EQ(chosen, (std::vector<int>{1, 2, 3, 0, 1}));
}

// A decision is kept for 100 to 499 frames and aims somewhere in the 400 m square round the origin.
TEST_F(SurviveCreatureTest, TheEnemyKeepsEachDecisionForAHundredToFiveHundredFrames) {
    Enemy& e = enemy();
    int frameCount = 0, decisions = 0;
    Vec3 target = e.targetPosition;
    for (int s = 0; s < 3000; ++s) {
        frames(1);
        ++frameCount;
        if (e.targetPosition.x == target.x && e.targetPosition.z == target.z) continue;
        // The first change is not timed, because the enemy may have been partway through that
        // decision when counting began. Later counts run from one change to the next.
        if (decisions++ > 0) {
            EXPECT_GE(frameCount, 100);
            EXPECT_LE(frameCount, 500);
        }
        EXPECT_GE(e.targetPosition.x, -200);
        EXPECT_LT(e.targetPosition.x, 200);
        frameCount = 0;
        target = e.targetPosition;
    }
    // Even at 500 frames for each decision, 3000 frames hold six changes.
    EXPECT_GE(decisions, 6);
}

// Lifted into the air it falls ever faster; on the ground its fall speed keeps its last value.
TEST_F(SurviveCreatureTest, TheEnemysFallSpeedGrowsOnlyInTheAirAndIsNeverReset) {
    Enemy& e = enemy();
    frames(60);
    EXPECT_TRUE(e.isGrounded);
    const float resting = e.fallvelocity;
    e.object().translate({0, 30, 0});
    frames(2);
    EXPECT_FALSE(e.isGrounded);
    // Falling is negative, so a lower value means a faster fall.
    EXPECT_LT(e.fallvelocity, resting);
    for (int s = 0; s < 300 && !e.isGrounded; ++s)
        frames(1);
    ASSERT_TRUE(e.isGrounded);
    // Lets the speed settle after touchdown, so that the value compared two seconds later is the
    // final one.
    frames(2);
    const float landed = e.fallvelocity;
    EXPECT_LT(landed, resting - 10);
    frames(120);
    EXPECT_FLOAT_EQ(e.fallvelocity, landed);
}

} // namespace
} // namespace qt::testing
