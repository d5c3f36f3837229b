/*
 * Checks the physics ray queries (nearest hit, all hits along a ray, first hit along a trail of
 * points) against positions worked out by hand. The RaycastTest fixture builds one scene of known
 * shapes for its tests; the others place their own objects on a plain PhysicsTest, or on a bare
 * Engine where the point is having no physics world. The queries are free functions that take no
 * world. Tests move, reshape or disable objects and cast with no step in between, so a cast has to
 * pick up such changes by itself. After a destroy, a step or frame is run before going on.
 */
#include "platform/physics/character_controller.h"
#include "platform/physics/mesh_colliders.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_fixture.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/testing/test_world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace qt::testing {
namespace {

using physics::RaycastHit;

// Components are compared one by one, so the tolerance applies per axis and not to the length of
// the difference. EXPECT_NEAR also fails when a value is NaN. A failure is reported at these lines
// and not at the caller's, so a caller that loops should name its case with SCOPED_TRACE.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One collider of each kind along the line z = 10, each 2 m deep, plus the small test world's terrain.
class RaycastTest : public PhysicsTest {
  protected:
    // The shapes stand 5 m apart at height 20, so a ray along +z through one centre passes clear
    // of its neighbours, and a ray along x at z = 10 crosses all five. The capsule's 4 m height
    // includes its caps: it spans y = 18 to 22, with the straight part only from 19 to 21. Moving
    // or resizing anything here changes the expected numbers in the tests below.
    RaycastTest() {
        objectAt("Box", {0, 20, 10})->add<BoxCollider>(Vec3(2));
        objectAt("Sphere", {5, 20, 10})->add<SphereCollider>(1.0f);
        objectAt("Capsule", {10, 20, 10})->add<CapsuleCollider>(1.0f, 4.0f);
        objectAt("Mesh", {15, 20, 10})
            ->add<MeshCollider>(std::make_shared<MeshData>(testworld::boxMesh(Vec3(0), Vec3(2))));
        Object* body = objectAt("Body", {20, 20, 10});
        body->add<SphereCollider>(1.0f);
        // Without gravity the body stays at y = 20 even in tests that run steps.
        body->add<RigidBody>()->setUseGravity(false);
        addTestWorldColliders(engine, world);
    }
    // Members are initialised before the constructor's body runs, wherever they stand in the
    // class, so the world is complete when addTestWorldColliders reads it. It is kept as a member
    // because the terrain test compares hits with its height field.
    TestWorld world = makeSmallTestWorld();
};

// A row of the table below. The direction need not have unit length. For a miss, point and normal
// are never read, so those rows leave them empty.
struct RayCase {
    const char* name;
    Vec3 origin, direction;
    float maxDistance;
    const char* hitObject; // nullptr: a miss
    Vec3 point, normal;
};

// Shapes have a half size of 1 around z = 10, so a front hit lies at z = 9. Misses are close ones:
// x = 1.1 against a box edge at 1, x = 6.05 against a sphere edge at 6, a reach of 8.9 against a
// face 9 away. The capsule side ray runs at y = 21, just where the straight part meets the cap.
// The slope's normal matches a rise of 0.35 per metre, as 0.33035 / 0.94386 = 0.35. A zero
// direction or a NaN origin must give a miss, while an infinite reach must still give a finite
// hit.
const RayCase kRayCases[] = {
    {"box front face", {0, 20, 0}, {0, 0, 1}, 100, "Box", {0, 20, 9}, {0, 0, -1}},
    {"box from above, scaled direction",
     {0.5f, 30, 10.5f},
     {0, -3, 0},
     100,
     "Box",
     {0.5f, 21, 10.5f},
     {0, 1, 0}},
    {"box beside the ray", {1.1f, 20, 0}, {0, 0, 1}, 100, nullptr, {}, {}},
    {"box beyond max distance", {0, 20, 0}, {0, 0, 1}, 8.9f, nullptr, {}, {}},
    {"sphere", {5, 20, 0}, {0, 0, 1}, 100, "Sphere", {5, 20, 9}, {0, 0, -1}},
    {"sphere missed by a hair", {6.05f, 20, 0}, {0, 0, 1}, 100, nullptr, {}, {}},
    {"capsule side", {10, 21, 0}, {0, 0, 1}, 100, "Capsule", {10, 21, 9}, {0, 0, -1}},
    {"capsule top cap", {10, 30, 10}, {0, -1, 0}, 100, "Capsule", {10, 22, 10}, {0, 1, 0}},
    {"mesh", {15, 20, 0}, {0, 0, 1}, 100, "Mesh", {15, 20, 9}, {0, 0, -1}},
    {"mesh from behind", {15, 20, 20}, {0, 0, -1}, 100, "Mesh", {15, 20, 11}, {0, 0, 1}},
    {"body's sphere", {20, 20, 0}, {0, 0, 1}, 100, "Body", {20, 20, 9}, {0, 0, -1}},
    {"terrain flat part", {-25, 10, 5}, {0, -1, 0}, 100, "Terrain", {-25, 0, 5}, {0, 1, 0}},
    {"terrain slope", {11, 10, -7}, {0, -1, 0}, 100, "Terrain", {11, 2.45f, -7}, {-0.33035f, 0.94386f, 0}},
    {"terrain plateau corner", {31.5f, 10, 31.5f}, {0, -1, 0}, 100, "Terrain", {31.5f, 5, 31.5f}, {0, 1, 0}},
    {"outside the terrain", {40, 10, 0}, {0, -1, 0}, 100, nullptr, {}, {}},
    {"wall", {-20, 1, 0}, {1, 0, 0}, 100, "Wall", {-10.5f, 1, 0}, {-1, 0, 0}},
    {"zero direction", {0, 20, 0}, {0, 0, 0}, 100, nullptr, {}, {}},
    {"endless ray",
     {0, 20, 0},
     {0, 0, 1},
     std::numeric_limits<float>::infinity(),
     "Box",
     {0, 20, 9},
     {0, 0, -1}},
    {"ray from nowhere", {std::numeric_limits<float>::quiet_NaN(), 20, 0}, {0, 0, 1}, 100, nullptr, {}, {}},
};

TEST_F(RaycastTest, NearestHitOnEachColliderKindAndTheTerrain) {
    for (const RayCase& c : kRayCases) {
        SCOPED_TRACE(c.name);
        // A fresh hit for each case, so that values left by the previous one cannot pass for a
        // result.
        RaycastHit hit;
        const bool found = physics::raycast(c.origin, c.direction, c.maxDistance, hit);
        // A failed ASSERT leaves the whole test, not just this case, so the rows after it go
        // unchecked. The one on the collider has to come before the lines that dereference it.
        ASSERT_EQ(found, c.hitObject != nullptr);
        if (!found) continue;
        ASSERT_NE(hit.collider, nullptr);
        EXPECT_EQ(hit.transform, &hit.collider->object());
        EXPECT_EQ(hit.transform->name, c.hitObject);
        expectNear(hit.point, c.point);
        expectNear(hit.normal, c.normal);
        // Distance is a true length and not a multiple of the direction: the scaled ray from y =
        // 30 with direction (0, -3, 0) meets the box top at y = 21 and must report 9, not 3.
        EXPECT_NEAR(hit.distance, glm::length(c.point - c.origin), 1e-3f);
        // Compared with the object's own component, so one line serves the object with a rigid
        // body and those without.
        EXPECT_EQ(hit.body, hit.transform->get<RigidBody>());
    }
}

TEST_F(RaycastTest, EachColliderOfABodyAnswersForItself) {
    Object* body = engine.find("Body");
    auto* box = body->add<BoxCollider>(Vec3(1), Vec3(0, 3, 0)); // a second shape, above the sphere
    auto* sphere = body->get<SphereCollider>();
    RaycastHit hit;
    // The added box is 1 m wide and centred 3 m above the body, so it spans y = 22.5 to 23.5 and
    // its front face is at z = 10 - 0.5 = 9.5. The sphere ends at y = 21, so this ray can meet
    // only the box and the next one only the sphere.
    ASSERT_TRUE(physics::raycast({20, 23, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
    ASSERT_TRUE(physics::raycast({20, 20, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_EQ(hit.body, body->get<RigidBody>());
    // Switching off one collider must take away that shape alone: the sphere's ray now misses,
    // while the box on the same body still answers.
    sphere->setEnabled(false);
    EXPECT_FALSE(physics::raycast({20, 20, 0}, {0, 0, 1}, 100, hit));
    EXPECT_TRUE(physics::raycast({20, 23, 0}, {0, 0, 1}, 100, hit));
}

TEST_F(RaycastTest, TerrainLiesWhereTheHeightFieldSaysEvenWhenItsObjectMoves) {
    Object* terrain = engine.find("Terrain");
    // Several x values, so that the hit surface is compared with the field at more than one
    // height. The ray and sample() must agree on how heights between the field's points are filled
    // in.
    for (float x : {-31.0f, -3.0f, 7.5f, 12.25f, 30.0f}) {
        RaycastHit hit;
        ASSERT_TRUE(physics::raycast({x, 50, 3}, {0, -1, 0}, 100, hit));
        EXPECT_NEAR(hit.point.y, world.terrain->sample(x, 3), 1e-3f) << x;
    }
    terrain->setPosition({100, -2, 0}); // the field's own origin is in the object's space
    RaycastHit hit;
    // With the object at x = 100 and y = -2, world x = 112.25 is x = 12.25 in the field, and the
    // surface lies 2 m lower than sample() says.
    ASSERT_TRUE(physics::raycast({112.25f, 50, 3}, {0, -1, 0}, 100, hit));
    EXPECT_NEAR(hit.point.y, world.terrain->sample(12.25f, 3) - 2, 1e-3f);
}

TEST_F(RaycastTest, LayerMaskSelectsLayersAndLayerTwoIsNeverHit) {
    const Vec3 origin{0, 20, 0}, ahead{0, 0, 1};
    Object* box = engine.find("Box");
    RaycastHit hit;
    box->layer = 5;
    // The mask holds one bit per layer. Layer 5 is found with only bit 5 set and missed with only
    // bit 5 clear; nothing else stands on this ray, so a miss can only come from the mask.
    EXPECT_TRUE(physics::raycast(origin, ahead, 100, hit, 1u << 5));
    EXPECT_FALSE(physics::raycast(origin, ahead, 100, hit, ~(1u << 5)));
    box->layer = physics::kIgnoreRaycastLayer;
    EXPECT_FALSE(physics::raycast(origin, ahead, 100, hit));
    // Even a mask that names the ignored layer outright does not bring the box back, so this layer
    // overrides the mask. The nearest-hit and all-hits queries must both keep to that.
    EXPECT_FALSE(physics::raycast(origin, ahead, 100, hit, 1u << physics::kIgnoreRaycastLayer));
    std::array<RaycastHit, 4> all;
    EXPECT_EQ(physics::raycastAll(origin, ahead, 100, all), 0);
}

TEST_F(RaycastTest, RaycastAllGivesEveryColliderOnceNearestFirst) {
    // Along x at height 20 through the box, sphere, capsule, mesh and body; the capsule's far side
    // and the mesh's back faces do not count twice.
    std::array<RaycastHit, 8> hits;
    const int n = physics::raycastAll({-10, 20, 10}, {1, 0, 0}, 100, hits);
    ASSERT_EQ(n, 5);
    const char* order[] = {"Box", "Sphere", "Capsule", "Mesh", "Body"};
    // Each near side is the centre's x less 1: 0, 5, 10, 15 and 20 give -1, 4, 9, 14 and 19.
    const float near[] = {-1, 4, 9, 14, 19};
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(hits[size_t(i)].transform->name, order[i]);
        EXPECT_NEAR(hits[size_t(i)].point.x, near[i], 1e-3f);
    }
    // A short buffer keeps the nearest ones.
    std::array<RaycastHit, 2> two;
    ASSERT_EQ(physics::raycastAll({-10, 20, 10}, {1, 0, 0}, 100, two), 2);
    EXPECT_EQ(two[0].transform->name, "Box");
    EXPECT_EQ(two[1].transform->name, "Sphere");
    // The segment ends inside the sphere: the box and the sphere only.
    EXPECT_EQ(physics::raycastAll({-10, 20, 10}, {1, 0, 0}, 14.5f, hits), 2);
}

TEST_F(RaycastTest, ObjectsMovedOrCreatedThisFrameAreSeenAtOnce) {
    RaycastHit hit;
    Object* box = engine.find("Box");
    // No step runs between these changes and the casts. The near face goes to z = 30 - 1 = 29, and
    // after scaling by 4 the half size is 4, so it comes to 26.
    box->setPosition({0, 20, 30});
    ASSERT_TRUE(physics::raycast({0, 20, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 29, 1e-3f);
    box->setLocalScale(Vec3(4));
    ASSERT_TRUE(physics::raycast({0, 20, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 26, 1e-3f);

    Object* fresh = objectAt("Fresh", {0, 20, 5});
    fresh->add<SphereCollider>(0.5f);
    // The new sphere stands in front of the moved box, so a cast that overlooked it would report
    // the box instead.
    ASSERT_TRUE(physics::raycast({0, 20, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.transform, fresh);
    // The bounds must be current too. Extents are half sizes, so a sphere of radius 0.5 gives 0.5
    // on each axis.
    expectNear(fresh->get<Collider>()->bounds().center, Vec3(0, 20, 5));
    expectNear(fresh->get<Collider>()->bounds().extents, Vec3(0.5f));
}

// A collider's world pose is its ancestors' too: whatever of the chain moves, the next cast sees it,
// also after earlier casts found nothing moved, and with the hand's own pose left alone.
TEST_F(PhysicsTest, CollidersFollowEveryAncestorThatMoves) {
    struct MoveCase {
        const char* what;
        void (*move)(Object& rig, Object& arm, Object& hand, Object& post);
        float distance; // of the hand's 2 m box from the origin, along +z
    };
    // The hand starts at z = 4 + 6 = 10 with its near face at 9. Turning the arm by 180 degrees
    // puts it at 4 - 6 = -2, behind the ray, and the -1 stands for a miss. Doubling the root's
    // scale doubles both offsets and the box: 20 - 2 = 18. Passing false to setParent keeps the
    // local offset of 6, so under the post the hand is at 30 + 6 = 36 with its face at 35, and at
    // 55 once the post has moved to 50.
    const MoveCase cases[] = {
        {"as built", [](Object&, Object&, Object&, Object&) {}, 9},
        {"the root moves",
         [](Object& rig, Object&, Object&, Object&) {
             rig.setPosition({0, 0, 10});
         },
         19},
        {"the middle turns",
         [](Object&, Object& arm, Object&, Object&) {
             arm.setLocalRotation(fromEuler({0, 180, 0}));
         },
         -1},
        {"the root grows", [](Object& rig, Object&, Object&, Object&) { rig.setLocalScale(Vec3(2)); }, 18},
        {"the hand goes to the post",
         [](Object&, Object&, Object& hand, Object& post) { hand.setParent(&post, false); }, 35},
        {"the post moves the hand it holds",
         [](Object&, Object&, Object& hand, Object& post) {
             hand.setParent(&post, false);
             post.setPosition({0, 0, 50});
         },
         55},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        Object* rig = engine.createObject("Rig");
        Object* arm = engine.createObject("Arm", rig);
        arm->setLocalPosition({0, 0, 4});
        Object* hand = engine.createObject("Hand", arm);
        hand->setLocalPosition({0, 0, 6});
        hand->add<BoxCollider>(Vec3(2));
        Object* post = objectAt("Post", {0, 0, 30});
        RaycastHit hit;
        // The result is ignored on purpose; what matters is that the move comes after a cast, so a
        // pose kept from that cast would show up as a wrong distance.
        physics::raycast({0, 0, 0}, {0, 0, 1}, 100, hit); // everything synced: nothing left to do
        c.move(*rig, *arm, *hand, *post);
        if (c.distance < 0) {
            EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
        } else {
            ASSERT_TRUE(physics::raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
            EXPECT_EQ(hit.transform, hand);
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        }
        // The hand hangs under the rig or the post depending on the case, so both are destroyed to
        // clear the ray's path before the next case builds its own objects.
        engine.destroy(rig);
        engine.destroy(post);
        steps(1);
    }
}

// An object that moves and goes in one frame leaves nothing behind for the next sync.
TEST_F(PhysicsTest, MovedThenDestroyedObjectsAreForgotten) {
    Object* box = objectAt("Box", {0, 0, 10});
    box->add<BoxCollider>(Vec3(2));
    Object* child = engine.createObject("Child", box);
    child->setLocalPosition({0, 0, 5});
    // Box and child have both been moved and no cast or step has come in between, so those moves
    // are still fresh when the objects go. The cast below runs right through where the box stood,
    // z = 9 to 11.
    engine.destroy(box);
    steps(1);
    RaycastHit hit;
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
}

TEST_F(RaycastTest, InactiveDestroyedAndTemplateCollidersAreNotHit) {
    const Vec3 origin{0, 20, 0}, ahead{0, 0, 1};
    RaycastHit hit;
    Object* box = engine.find("Box");
    box->setActive(false);
    // A reach of 12 covers the box, whose face is 9 away. Each way of switching it off is followed
    // by switching it on again, to show that the collider comes back.
    EXPECT_FALSE(physics::raycast(origin, ahead, 12, hit));
    box->setActive(true);
    EXPECT_TRUE(physics::raycast(origin, ahead, 12, hit));
    box->get<Collider>()->setEnabled(false);
    EXPECT_FALSE(physics::raycast(origin, ahead, 12, hit));
    box->get<Collider>()->setEnabled(true);
    engine.destroy(box);
    steps(1);
    EXPECT_FALSE(physics::raycast(origin, ahead, 12, hit));

    Object* bolt = engine.createTemplate("Bolt");
    bolt->setPosition({0, 20, 3});
    bolt->add<SphereCollider>(0.5f);
    // The box is gone by now, so a hit here could only be the template. Its copy further on must
    // be hit at 6 - 0.5 = 5.5; a template that took part would answer first, at 2.5.
    EXPECT_FALSE(physics::raycast(origin, ahead, 12, hit));
    Object* copy = engine.instantiate(*bolt, Vec3(0, 20, 6), Quat(1, 0, 0, 0));
    ASSERT_TRUE(physics::raycast(origin, ahead, 12, hit));
    EXPECT_EQ(hit.transform, copy);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

TEST_F(RaycastTest, ChangedShapeTakesEffect) {
    auto* sphere = engine.find("Sphere")->get<SphereCollider>();
    // The radius is changed first, then the centre: 10 - 2 = 8, then 10 + 5 - 2 = 13. The second
    // result needs both changes to hold.
    sphere->setRadius(2);
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast({5, 20, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.point.z, 8, 1e-3f);
    sphere->setCenter({0, 0, 5});
    ASSERT_TRUE(physics::raycast({5, 20, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.point.z, 13, 1e-3f);
}

// Copies of one mesh share its triangles, yet each answers at its own pose and scale, also after
// a rescale or a new mesh.
TEST_F(RaycastTest, MeshCollidersOfOneMeshAnswerAtTheirOwnScale) {
    // One mesh object goes to all three colliders, so scale and pose must be applied per collider
    // and never written into the shared triangles.
    auto cube = std::make_shared<const MeshData>(testworld::boxMesh(Vec3(0), Vec3(2)));
    const struct { float x, scale; } copies[] = {{40, 1}, {60, 2}, {80, 0.5f}};
    for (const auto& c : copies) {
        Object* o = objectAt("Copy", {c.x, 20, 40});
        o->setLocalScale(Vec3(c.scale));
        o->setLocalEulerAngles({0, 45, 0});
        o->add<MeshCollider>(cube);
    }
    for (const auto& c : copies) {
        RaycastHit hit;
        ASSERT_TRUE(physics::raycast({c.x, 20, 0}, {0, 0, 1}, 100, hit)) << c.scale;
        // Turned 45 degrees: the near edge of the cube is its corner, sqrt(2) half sizes out.
        EXPECT_NEAR(hit.point.z, 40 - std::sqrt(2.0f) * c.scale, 1e-3f) << c.scale;
    }
    // All three objects are called "Copy". The casts at x = 40 rely on find returning the first
    // one created.
    Object* grown = engine.find("Copy");
    grown->setLocalScale(Vec3(3));
    RaycastHit hit;
    ASSERT_TRUE(physics::raycast({40, 20, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.point.z, 40 - std::sqrt(2.0f) * 3, 1e-3f);

    auto* mesh = grown->get<MeshCollider>();
    mesh->setMesh(std::make_shared<const MeshData>(testworld::boxMesh(Vec3(0), Vec3(4))));
    ASSERT_TRUE(physics::raycast({40, 20, 0}, {0, 0, 1}, 100, hit));
    // The new cube is 4 m wide, so its half size is 2, times the scale of 3 that the object still
    // has: 6. The copy at x = 60 keeps half size 1 times scale 2.
    EXPECT_NEAR(hit.point.z, 40 - std::sqrt(2.0f) * 6, 1e-3f);
    ASSERT_TRUE(physics::raycast({60, 20, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.point.z, 40 - std::sqrt(2.0f) * 2, 1e-3f) << "the other copies keep the old mesh";
}

// Uses its own Engine without a PhysicsSystem, since the point is the time before and after one
// exists. The box has its collider before the system is added, so the system must take in
// colliders already there, and no frame runs before the cast that has to hit.
TEST(PhysicsWorldTest, CastsMissWithoutAWorldAndAWorldCreatedLaterTakesTheObjectsInPlay) {
    Engine engine;
    Object* box = engine.createObject("Box");
    box->setPosition({0, 0, 10});
    box->add<BoxCollider>(Vec3(2));
    RaycastHit hit;
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    PhysicsSystem& physics = engine.addSystem<PhysicsSystem>();
    EXPECT_TRUE(physics::raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    engine.removeSystem(physics);
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    engine.destroy(box); // unregistering from a world that has gone is harmless
    engine.runFrame(0.02);
}

// A trail tested ray by ray with raycastAll and by raycastTrail finds the same first ray and hits.
TEST_F(RaycastTest, TrailFindsTheSameHitsAsCastingEveryRay) {
    // Finding the prefix at position 0 makes this a "starts with" test, so it accepts "Target 0",
    // "Target 1" and so on, and turns down the wall and the terrain.
    auto isTarget = [](const Collider& c) { return c.object().name.rfind("Target", 0) == 0; };
    struct Shot {
        Vec3 from, velocity;
        int expectedTarget; // -1: none
    };
    const Shot shots[] = {
        {{-28, 1.5f, 10}, {30, 0.2f, 0}, 0},     // straight at target 0 (x = -20, z = 10)
        {{-28, 1.5f, -10}, {30, 0.2f, 0.1f}, 1}, // target 1
        {{-28, 1.5f, 0}, {30, 11.2f, 0}, 3},     // lobbed over the wall onto the plateau target
        {{0, 1.5f, 0}, {0, 2, 30}, 2},           // target 2
        {{-28, 1.5f, 0}, {30, 0, 0}, -1},        // into the wall and on through the ground
        {{0, 30, 0}, {0, 30, 0}, -1},            // up, and down again far away
    };
    std::vector<Vec3> points;
    std::array<RaycastHit, 16> plain, fast;
    for (const Shot& shot : shots) {
        ballisticTrail(shot.from, shot.velocity, physics::gravity(), 600, points);
        int plainRay = -1, plainCount = 0;
        // The slow reference: ray i starts at points[i] and heads for points[i + 1], so N points
        // make N - 1 rays. The search stops at the first ray with a target; other colliders on the
        // way do not end it.
        for (size_t i = 0; i + 1 < points.size() && plainRay < 0; ++i) {
            const int n = physics::raycastAll(points[i], points[i + 1] - points[i], 1.0f, plain);
            // remove_if keeps the order of what stays, so the targets move to the front still
            // sorted nearest first, and their number is the new end less the start. Only the first
            // n entries belong to this ray; those behind are left over from earlier ones.
            plainCount = int(std::remove_if(plain.begin(), plain.begin() + n,
                                            [&](const RaycastHit& h) { return !isTarget(*h.collider); }) -
                             plain.begin());
            if (plainCount > 0) plainRay = int(i);
        }
        const physics::TrailHit trail = physics::raycastTrail(points, 1.0f, isTarget, fast);
        ASSERT_EQ(trail.ray, plainRay);
        ASSERT_EQ(trail.count, plainRay < 0 ? 0 : plainCount);
        for (int i = 0; i < trail.count; ++i) {
            EXPECT_EQ(fast[size_t(i)].collider, plain[size_t(i)].collider);
            // Exact equality, without a tolerance: the trail query must give the very same values
            // as a single cast, not merely close ones.
            EXPECT_EQ(fast[size_t(i)].point, plain[size_t(i)].point);
            EXPECT_EQ(fast[size_t(i)].distance, plain[size_t(i)].distance);
        }
        if (shot.expectedTarget < 0)
            EXPECT_EQ(trail.ray, -1);
        else
            EXPECT_EQ(trail.count > 0 ? &fast[0].collider->object() : nullptr,
                      engine.find("Target " + std::to_string(shot.expectedTarget)));
    }
}

// The trail is searched in stretches of rays: a target that only one ray meets is found on that
// ray wherever it lies in its stretch, at both ends of every stretch and on the trail's last ray.
TEST_F(RaycastTest, ATargetOnOneRayOfATrailIsFoundOnThatRayAtEveryStretchEnd) {
    auto isTarget = [](const Collider& c) { return c.object().name == "Target"; };
    Object* target = objectAt("Target", {});
    target->add<BoxCollider>(Vec3(0.3f));
    std::vector<Vec3> points;
    std::array<RaycastHit, 4> hits;
    for (const int size : {300, 257}) { // 299 rays; 256 rays, the last of which ends a stretch
        points.clear();
        for (int i = 0; i < size; ++i)
            points.emplace_back(500, 100, float(i)); // a metre a ray, clear of the other colliders
        const int last = size - 2;
        // The rays picked lie on both sides of 64 and 128, plus the first, the second and the
        // last. With 300 points the last ray is 298, with 257 it is 255.
        for (const int ray : {0, 1, 62, 63, 64, 65, 126, 127, 128, last}) {
            SCOPED_TRACE(std::to_string(size - 1) + " rays, target on ray " + std::to_string(ray));
            // The target sits at the middle of its ray and is 0.3 m wide. On ray 63 it spans z =
            // 63.35 to 63.65, while ray 62 ends at 63 and ray 64 starts at 64, so neither
            // neighbour touches it.
            target->setPosition((points[size_t(ray)] + points[size_t(ray) + 1]) * 0.5f);
            for (const int other : {ray - 1, ray + 1}) { // placed so that only its own ray meets it
                // The first and last rays have a neighbour on one side only; without this check
                // the index would run off the points.
                if (other < 0 || other > last) continue;
                EXPECT_EQ(physics::raycastAll(points[size_t(other)], {0, 0, 1}, 1.0f, hits), 0) << other;
            }
            const physics::TrailHit found = physics::raycastTrail(points, 1.0f, isTarget, hits);
            EXPECT_EQ(found.ray, ray);
            EXPECT_EQ(found.count, 1);
            EXPECT_EQ(found.count > 0 ? &hits[0].collider->object() : nullptr, target);
        }
    }
}

} // namespace
} // namespace qt::testing
