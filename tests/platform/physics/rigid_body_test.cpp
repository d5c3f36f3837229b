/*
 * Checks how rigid bodies move and collide by running a fixed number of physics steps and
 * comparing position, velocity and reported contacts with values worked out from the step length.
 * The fixture supplies balls and a ground slab whose top is at y = 0, and ContactProbe records the
 * collision calls an object receives. Settings, forces and moves made between steps are judged by
 * what the following steps do with them. Loops that reuse a spot destroy the old body and run a
 * step first, while others set their bodies apart.
 */
#include "platform/core/behaviour.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_fixture.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigid_body.h"

#include <cmath>
#include <vector>

namespace qt::testing {
namespace {

// Keeps a copy of each collision so that a test can look at it after the steps are done. It
// records only the start of a contact, so the size of the list tells how many times touching
// began.
class ContactProbe : public Behaviour {
    QT_COMPONENT(ContactProbe)
  public:
    std::vector<Collision> collisions;
    void onCollisionEnter(const Collision& c) override { collisions.push_back(c); }
};

class RigidBodyTest : public PhysicsTest {
  protected:
    // Each ball is named "Ball", so tests hold on to the returned pointer instead of looking it up
    // by name. Gravity is on unless the test turns it off.
    RigidBody* ball(const Vec3& at, float radius = 0.5f) {
        Object* o = objectAt("Ball", at);
        o->add<SphereCollider>(radius);
        return o->add<RigidBody>();
    }
    // The slab is 1 m thick and centred at y = -0.5, which puts its top at 0; a ball of radius 0.5
    // therefore rests with its centre at 0.5. It has no RigidBody, so it stays put and contacts
    // report no body for it.
    Object* ground() {
        Object* g = objectAt("Ground", {0, -0.5f, 0});
        g->add<BoxCollider>(Vec3(200, 1, 200));
        return g;
    }
    // Must equal the time one call of steps(1) simulates, as the expected values below are built
    // on it.
    static constexpr float kStep = 0.02f;
};

TEST_F(RigidBodyTest, FallsByTheIntegratedDistanceOrNotAtAll) {
    const int n = 50;
    for (bool gravity : {true, false}) {
        SCOPED_TRACE(gravity ? "gravity" : "no gravity");
        RigidBody* body = ball({0, 100, 0});
        body->setUseGravity(gravity);
        steps(n);
        // Each step adds g dt to the speed, then moves by the new speed.
        const float g = gravity ? 9.81f : 0.0f;
        // With gravity, 50 steps fall 9.81 * 0.0004 * 1275 = 5.003 m. The textbook g t^2 / 2 for
        // one second gives 4.905, which this tolerance rejects.
        EXPECT_NEAR(body->object().position().y, 100 - g * kStep * kStep * n * (n + 1) / 2, 1e-3f);
        EXPECT_NEAR(body->velocity().y, -g * kStep * n, 1e-4f);
        engine.destroy(&body->object());
        steps(1);
    }
}

TEST_F(RigidBodyTest, DragTakesTheSameFractionOfSpeedEachStep) {
    RigidBody* body = ball({0, 10, 0});
    body->setUseGravity(false);
    body->setDrag(2);
    body->setVelocity({10, 0, 0});
    steps(10);
    // Each step divides the speed by 1 + drag * dt = 1.04, so ten steps leave 10 / 1.04^10 =
    // 6.756. Multiplying by 1 - 0.04 instead would leave 6.648 and fail.
    EXPECT_NEAR(body->velocity().x, 10 * std::pow(1 / (1 + 2 * kStep), 10.0f), 1e-4f);
}

TEST_F(RigidBodyTest, ForceModesChangeTheVelocityByTheirOwnRule) {
    struct Case {
        ForceMode mode;
        // The speeds come to 0.1, 5, 10 and 0.2: only Force and Impulse divide by the mass, and
        // only Force and Acceleration are multiplied by the step.
        float expectedSpeed; // mass 2, push 10 along x, one step of 0.02 s
    } cases[] = {{ForceMode::Force, 10 / 2.0f * kStep},
                 {ForceMode::Impulse, 10 / 2.0f},
                 {ForceMode::VelocityChange, 10},
                 {ForceMode::Acceleration, 10 * kStep}};
    for (const Case& c : cases) {
        RigidBody* body = ball({10.0f * float(c.mode), 10, 0}); // apart from each other
        body->setUseGravity(false);
        body->setMass(2);
        body->addForce({10, 0, 0}, c.mode);
        steps(1);
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-4f) << int(c.mode);
        steps(1); // a force lasts one step
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-4f) << int(c.mode);
    }
}

TEST_F(RigidBodyTest, TorqueTurnsTheBodyUnlessItsRotationIsFrozen) {
    for (bool frozen : {false, true}) {
        RigidBody* body = ball({frozen ? 10.0f : 0.0f, 10, 0});
        body->setUseGravity(false);
        body->setFreezeRotation(frozen);
        body->addTorque({0, 5, 0}, ForceMode::Impulse);
        steps(10);
        // The angle is in degrees: the threshold of 10 below would be out of reach in radians.
        const float turned = angleBetween(body->object().rotation(), Quat(1, 0, 0, 0));
        if (frozen)
            EXPECT_NEAR(turned, 0, 1e-3f);
        else
            EXPECT_GT(turned, 10);
        EXPECT_EQ(glm::length(body->angularVelocity()) > 0, !frozen);
    }
}

// A ball rolls at a wall over the ground; without collision response it passes through both.
TEST_F(RigidBodyTest, NoResponseBodyPassesThroughWallsAndStillFalls) {
    ground();
    objectAt("Wall", {5, 5, 0})->add<BoxCollider>(Vec3(1, 10, 10));
    for (bool response : {true, false}) {
        SCOPED_TRACE(response ? "response" : "no response");
        RigidBody* body = ball({0, 0.5f, 0});
        body->setDetectCollisions(response);
        body->setVelocity({10, 0, 0});
        // 60 steps are 1.2 s. Unhindered, the ball gets to x = 12 and falls 7.18 m, to about y =
        // -6.7. With response it is held by the wall's face at x = 4.5, less its radius of 0.5.
        steps(60);
        const Vec3 p = body->object().position();
        if (response) {
            EXPECT_LT(p.x, 4.0f);
            EXPECT_NEAR(p.y, 0.5f, 0.05f);
        } else {
            EXPECT_GT(p.x, 10.0f);
            EXPECT_LT(p.y, -5.0f);
        }
        physics::RaycastHit hit; // ray casts still see it
        // For the fallen ball the ray starts near y = -1.7, already under the slab's lower face at
        // -1, so the ground cannot answer in its place.
        EXPECT_TRUE(physics::raycast(p + Vec3(0, 5, 0), {0, -1, 0}, 10, hit));
        EXPECT_EQ(hit.body, body);
        engine.destroy(&body->object());
        steps(1);
    }
}

TEST_F(RigidBodyTest, LandingCallsBothSidesOnceWithTheOther) {
    ContactProbe* groundProbe = ground()->add<ContactProbe>();
    RigidBody* body = ball({0, 3, 0});
    ContactProbe* ballProbe = body->object().add<ContactProbe>();
    RigidBody* ghost = ball({3, 3, 0});
    ghost->setDetectCollisions(false);
    ContactProbe* ghostProbe = ghost->object().add<ContactProbe>();
    steps(100); // falls, lands, rests

    ASSERT_EQ(ballProbe->collisions.size(), 1u);
    const Collision& landed = ballProbe->collisions[0];
    EXPECT_EQ(landed.collider, engine.find("Ground")->get<Collider>());
    EXPECT_EQ(landed.body, nullptr);
    // The normal points from the other collider towards the one being told, so the ball gets +1
    // and the ground -1 for the same contact. The relative velocity is likewise the other's less
    // one's own.
    EXPECT_NEAR(landed.normal.y, 1, 1e-3f);
    EXPECT_NEAR(landed.point.y, 0, 0.05f);
    EXPECT_GT(landed.relativeVelocity.y, 5); // the ground coming up at the falling ball

    // The ghost falls through the same ground, so a count of one here also shows that it reported
    // nothing to the ground.
    ASSERT_EQ(groundProbe->collisions.size(), 1u);
    EXPECT_EQ(groundProbe->collisions[0].body, body);
    EXPECT_NEAR(groundProbe->collisions[0].normal.y, -1, 1e-3f);
    EXPECT_TRUE(ghostProbe->collisions.empty());
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsTransformAndPushesOthers) {
    ground();
    RigidBody* ram = ball({-3, 0.5f, 0});
    ram->setKinematic(true);
    RigidBody* ball2 = ball({0, 0.5f, 0});
    for (int i = 0; i < 50; ++i) {
        ram->object().translate({0.05f, 0, 0});
        steps(1);
    }
    // 50 moves of 0.05 m take the ram from -3 to -0.5, and 0.05 m in 0.02 s is the 2.5 m/s it must
    // report although no velocity was set. Its unchanged height shows that gravity leaves it
    // alone.
    EXPECT_NEAR(ram->object().position().x, -0.5f, 1e-4f);
    EXPECT_NEAR(ram->object().position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(ram->velocity().x, 2.5f, 1e-2f);
    EXPECT_GT(ball2->object().position().x, 0.2f);
}

TEST_F(RigidBodyTest, MovingABodysObjectTeleportsIt) {
    RigidBody* body = ball({0, 10, 0});
    steps(5);
    body->object().setPosition({50, 10, 0});
    // The step must start from the new position and not write the simulated one back over it. The
    // ball still falls from there.
    steps(1);
    EXPECT_NEAR(body->object().position().x, 50, 1e-4f);
    EXPECT_LT(body->object().position().y, 10);
}

TEST_F(RigidBodyTest, InactiveBodyHoldsStillAndResumesWithItsSpeed) {
    RigidBody* body = ball({0, 10, 0});
    body->setUseGravity(false);
    body->setVelocity({1, 0, 0});
    steps(10);
    body->object().setActive(false);
    steps(10);
    // Ten steps at 1 m/s cover 0.2 m. The ten inactive steps add nothing, and the last ten bring
    // it to 0.4 without the speed being set again.
    EXPECT_NEAR(body->object().position().x, 0.2f, 1e-4f);
    body->object().setActive(true);
    steps(10);
    EXPECT_NEAR(body->object().position().x, 0.4f, 1e-4f);
}

// Bullets are bodies without colliders leaving one muzzle: however close they fly, they form no
// broad-phase pairs (N of them would cost N^2), while a body with a collider still meets the ground.
TEST_F(RigidBodyTest, BodiesWithoutCollidersPairWithNothing) {
    ground();
    for (int i = 0; i < 20; ++i)
        objectAt("Bullet", {0.01f * float(i), 0.2f, 0})->add<RigidBody>();
    steps(2);
    EXPECT_EQ(physics::broadPhasePairs(), 0);
    ball({0, 0.4f, 0});
    steps(2);
    // The ball overlaps the line of bullets as well as the ground, yet only the pair with the
    // ground may count.
    EXPECT_EQ(physics::broadPhasePairs(), 1);
}

// The world keeps small pools of contacts and pair algorithms; a pile of touching pairs larger
// than they hold must still collide, from the heap.
TEST_F(RigidBodyTest, MoreTouchingPairsThanThePoolsHoldStillLand) {
    ground();
    std::vector<RigidBody*> balls;
    // A 20 by 20 grid with x and z from -19 to 19. Centres 2 m apart leave 1 m between the balls,
    // so each pairs with the ground alone and the count is exactly 400.
    for (int i = 0; i < 400; ++i)
        balls.push_back(ball({2.0f * float(i % 20) - 19, 1, 2.0f * float(i / 20) - 19}));
    steps(60);
    EXPECT_EQ(physics::broadPhasePairs(), 400);
    for (const RigidBody* b : balls)
        ASSERT_NEAR(b->object().position().y, 0.5f, 0.05f) << b->object().position().x;
}

TEST_F(RigidBodyTest, CopiesOfATemplateAreBodiesOfTheirOwn) {
    Object* shell = engine.createTemplate("Shell");
    shell->add<BoxCollider>(Vec3(0.1f, 0.1f, 0.3f));
    RigidBody* original = shell->add<RigidBody>();
    original->setMass(0.02f);
    Object* a = engine.instantiate(*shell, Vec3(0, 10, 0), Quat(1, 0, 0, 0));
    // Made from the first copy and not from the template, so a copy must itself be fit to copy.
    // The force is added afterwards, and only the first copy may feel it.
    Object* b = engine.instantiate(*a, Vec3(5, 20, 0), Quat(1, 0, 0, 0));
    a->get<RigidBody>()->addForce({0, 0, 2}); // the case throw: 2 N on 20 g
    steps(10);
    EXPECT_NEAR(b->get<RigidBody>()->mass(), 0.02f, 1e-6f);
    // 2 N on 0.02 kg is 100 m/s^2, which over one step of 0.02 s gives 2 m/s; the other nine steps
    // add nothing.
    EXPECT_NEAR(a->get<RigidBody>()->velocity().z, 2 / 0.02f * kStep, 1e-3f);
    EXPECT_NEAR(b->get<RigidBody>()->velocity().z, 0, 1e-6f);
    EXPECT_LT(b->position().y, 20);
    EXPECT_EQ(shell->position(), Vec3(0)); // the template itself is not simulated
    physics::RaycastHit hit;
    EXPECT_TRUE(physics::raycast(b->position() + Vec3(0, 1, 0), {0, -1, 0}, 2, hit));
    EXPECT_EQ(hit.transform, b);
}

} // namespace
} // namespace qt::testing
