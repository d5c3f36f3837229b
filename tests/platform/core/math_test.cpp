/*
 * Fixes the conventions the rest of the engine relies on: Euler angles in degrees, a left-handed
 * space with y up and +z forward, and interpolation that clamps its factor. Rotations are compared
 * by the angle between them or by where they carry the forward and up axes. The random case
 * replays a seed to show that equal calls give equal numbers.
 */
#include "platform/core/math.h"
#include "platform/core/random.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

// Components are not compared, since q and -q are the same rotation.
bool sameRotation(const Quat& a, const Quat& b) {
    return angleBetween(a, b) < 0.01f;
}

TEST(Math, EulerComposesRollThenPitchThenYaw) {
    // Pitch 90 about x then yaw 90 about y: forward (0,0,1) -> (0,-1,0) -> (0,-1,0); up -> (0,0,1) ->
    // (1,0,0).
    const Quat q = fromEuler({90, 90, 0});
    EXPECT_NEAR(glm::distance(forwardOf(q), Vec3(0, -1, 0)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(upOf(q), Vec3(1, 0, 0)), 0, 1e-5);
    // Yaw 90 turns forward to +x (left-handed, y up).
    EXPECT_NEAR(glm::distance(forwardOf(fromEuler({0, 90, 0})), Vec3(1, 0, 0)), 0, 1e-5);
}

TEST(Math, EulerRoundTripsAndReadsInZeroTo360) {
    const Vec3 cases[] = {{10, 20, 30}, {-30, 200, 45},  {350, 10, 359},
                          {0, 0, 0},    {80, -170, -20}, {45, 0, 180}};
    for (const Vec3& e : cases) {
        const Quat q = fromEuler(e);
        // The angles need not come back as they went in: -30 has to return within 0 to 360, and
        // different triples can give one rotation. Hence the range is checked per angle and the
        // result as a rotation.
        const Vec3 back = toEuler(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        EXPECT_TRUE(sameRotation(fromEuler(back), q)) << e.x << "," << e.y << "," << e.z;
    }
    // Gimbal lock still gives the same rotation.
    EXPECT_TRUE(sameRotation(fromEuler(toEuler(fromEuler({90, 30, 10}))), fromEuler({90, 30, 10})));
}

TEST(Math, LookRotationEdgeCases) {
    // A zero vector has no direction to look along, so the identity is expected instead of a
    // division by zero length.
    EXPECT_TRUE(sameRotation(lookRotation({0, 0, 0}), Quat(1, 0, 0, 0)));
    const Quat q = lookRotation({1, 0, 1});
    EXPECT_NEAR(glm::distance(forwardOf(q), glm::normalize(Vec3(1, 0, 1))), 0, 1e-5);
    EXPECT_NEAR(upOf(q).y, 1, 1e-5);
    const Quat straightUp = lookRotation({0, 5, 0}); // parallel to up: shortest arc from +z
    EXPECT_NEAR(glm::distance(forwardOf(straightUp), Vec3(0, 1, 0)), 0, 1e-5);
    EXPECT_TRUE(sameRotation(straightUp, fromToRotation({0, 0, 1}, {0, 1, 0})));
}

TEST(Math, InterpolationClampsAndTakesShortestPath) {
    const Quat a = fromEuler({0, 10, 0}), b = fromEuler({0, 350, 0});
    // 350 and 10 degrees lie 20 apart across 0, so halfway is 0. Averaging the numbers would give
    // 180.
    EXPECT_TRUE(sameRotation(slerp(a, b, 0.5f), Quat(1, 0, 0, 0))); // through 0, not 180
    EXPECT_TRUE(sameRotation(slerp(a, b, 2.0f), b));
    EXPECT_TRUE(sameRotation(nlerp(a, b, -1.0f), a));
    EXPECT_EQ(lerp(Vec3(0), Vec3(10), 1.5f), Vec3(10));
}

TEST(Random, RangesAndSeedReproducibility) {
    Random r;
    r.seed(42);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) {
        const int v = r.range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3); // upper bound excluded
        first.push_back(v);
        const float f = r.range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    // An empty range gives its lower bound, although the upper one is otherwise excluded.
    EXPECT_EQ(r.range(5, 5), 5);
    r.seed(42);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(r.range(0, 3), first[size_t(i)]);
        // The float is drawn and dropped to repeat the first loop's calls in the same order.
        // Without it the later integers would come from other places in the sequence.
        r.range(1.0f, 2.0f);
    }
    EXPECT_NEAR(glm::length(r.rotationUniform()), 1.0f, 1e-5);
}

} // namespace
} // namespace qt
