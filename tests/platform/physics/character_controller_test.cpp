#include "platform/core/behaviour.h"
#include "platform/core/game_time.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_fixture.h"
#include "platform/physics/testing/test_world.h"

namespace qt::testing {
namespace {

// On the small test world: flat west of x = 4, a 19-degree slope up to the 5 m plateau, a wall at x = -10.
class CharacterControllerTest : public PhysicsTest {
  protected:
    CharacterControllerTest() { addTestWorldColliders(engine, world); }
    CharacterController* walker(const Vec3& feet) {
        return objectAt("Walker", feet)->add<CharacterController>();
    }
    // Moves in steps of `step` with a little fall in each, as a walking behaviour does.
    void walk(CharacterController& c, const Vec3& step, int count) {
        for (int i = 0; i < count; ++i)
            c.move(step + Vec3(0, -0.05f, 0));
    }
    TestWorld world = makeSmallTestWorld();
};

TEST_F(CharacterControllerTest, ClimbsAWalkableSlopeAndStopsAtASteepOne) {
    struct Case {
        float slopeLimit;
        float expectedX, expectedY; // feet after walking 30 m east from x = -2
        float tolerance;
    } cases[] = {{45, 28, 5, 0.05f}, {10, 4, 0, 0.3f}}; // the slope's foot is at x = 4
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slopeLimit);
        CharacterController* cc = walker({-2, 0, 5});
        cc->slopeLimit = c.slopeLimit;
        walk(*cc, {0.1f, 0, 0}, 300);
        const Vec3 feet = cc->object().position();
        EXPECT_NEAR(feet.x, c.expectedX, c.tolerance);
        EXPECT_NEAR(feet.y, c.expectedY, c.tolerance);
        EXPECT_NEAR(feet.z, 5, 1e-3f);
        EXPECT_EQ(cc->isGrounded(), c.slopeLimit > 19);
        engine.destroy(&cc->object());
        steps(1);
    }
}

TEST_F(CharacterControllerTest, FollowsTheGroundDownhillAndReportsIt) {
    CharacterController* cc = walker({28, 5, -5});
    walk(*cc, {-0.1f, 0, 0}, 300); // down the slope, back to x = -2
    EXPECT_NEAR(cc->object().position().x, -2, 0.05f);
    EXPECT_NEAR(cc->object().position().y, 0, cc->skinWidth * 2);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_EQ(cc->move({0, -0.05f, 0}) & kCollidedBelow, kCollidedBelow);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallWithoutPassingIt) {
    CharacterController* cc = walker({-5, 0, 0});
    walk(*cc, {-0.1f, 0, 0.1f}, 60);
    const Vec3 feet = cc->object().position();
    EXPECT_NEAR(feet.x, -9.5f + cc->radius(), 0.05f); // against the wall's east face
    EXPECT_NEAR(feet.z, 6, 0.1f);                     // slid along it
    EXPECT_EQ(cc->move({-0.1f, 0, 0}) & kCollidedSides, kCollidedSides);
}

TEST_F(CharacterControllerTest, FallsOnlyByWhatItIsToldAndLandsOnTheGround) {
    CharacterController* cc = walker({-20, 3, 0});
    EXPECT_EQ(cc->move({0, 0, 0}), kCollidedNone);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_NEAR(cc->object().position().y, 3, 1e-4f);
    for (int i = 0; i < 10; ++i)
        cc->move({0, -1, 0});
    EXPECT_NEAR(cc->object().position().y, 0, cc->skinWidth * 2);
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, IsSeenByRaysButNotByItsOwnGroundRay) {
    CharacterController* cc = walker({-20, 0, 5});
    physics::RaycastHit hit;
    ASSERT_TRUE(physics::raycast({-25, 1, 5}, {1, 0, 0}, 10, hit));
    EXPECT_EQ(hit.collider, cc);
    // The ground test of a walking enemy: from the centre of its bounds straight down.
    const Bounds b = cc->bounds();
    EXPECT_NEAR(b.center.y, 1, 1e-3f);
    ASSERT_TRUE(physics::raycast(b.center, {0, -1, 0}, b.extents.y + 0.1f, hit));
    EXPECT_EQ(hit.transform->name, "Terrain");
}

class Mover : public Behaviour {
    QT_COMPONENT(Mover)
  public:
    CharacterController* controller = nullptr;
    void update() override { controller->move(Vec3(3, 0, 0) * gameTime().deltaTime()); }
};

TEST_F(CharacterControllerTest, VelocityIsTheLastMovePerSecondOfFrameTime) {
    CharacterController* cc = walker({-20, 0, 5});
    cc->object().add<Mover>()->controller = cc;
    steps(5);
    EXPECT_NEAR(cc->velocity().x, 3, 1e-2f);
    EXPECT_NEAR(cc->velocity().y, 0, 1e-2f);
}

} // namespace
} // namespace qt::testing
