/*
 * Checks the aiming arithmetic against cases small enough to work out by hand: the lead and drop
 * of a shot, the turn from one direction to another, and the scope step for a distance. The
 * functions are called directly with plain vectors and numbers, so no engine is needed.
 */
#include "runner/autoplay/aim_math.h"
#include "runner/autoplay/aimer.h"

#include <gtest/gtest.h>

namespace qt::runner::autoplay {
namespace {

constexpr Vec3 kGravity{0, -9.81f, 0};

// The expected flight time t solves speed * t = distance to the target at time t. For the target
// walking away, 110t = 100 + 10t gives 1. For the crossing one, sqrt(400² + 5²) / 800 gives
// 0.500039.
struct ShotCase {
    const char* what;
    Vec3 target, velocity;
    float speed;
    Vec3 gravity;
    float flightTime;
    Vec3 aimPoint;
};

// The muzzle stands at the origin in every case.
const ShotCase kShots[] = {
    {"still target: no lead, the drop of one second",
     {0, 0, 790},
     {0, 0, 0},
     790,
     kGravity,
     1,
     {0, 4.905f, 790}},
    {"crossing target: led by speed times flight",
     {0, 0, 400},
     {10, 0, 0},
     800,
     {0, 0, 0},
     0.500039f,
     {5.00039f, 0, 400}},
    {"target walking away: the flight grows with it",
     {0, 0, 100},
     {0, 0, 10},
     110,
     {0, 0, 0},
     1,
     {0, 0, 110}},
    {"charger coming in: the flight shrinks", {0, 0, 300}, {0, 0, -10}, 290, kGravity, 1, {0, 4.905f, 290}},
    {"crossing and dropping at range",
     {0, 0, 790},
     {-5, 0, 0},
     790,
     kGravity,
     1.00002f,
     {-5.0001f, 4.9052f, 790}},
    {"a bullet without speed aims at the target", {3, 1, 50}, {2, 0, 0}, 0, kGravity, 0, {3, 1, 50}},
};

TEST(AutoplayAim, LeadsByVelocityTimesFlightAndRaisesByTheDrop) {
    for (const ShotCase& c : kShots) {
        SCOPED_TRACE(c.what);
        const FiringSolution s = solveShot({0, 0, 0}, c.target, c.velocity, c.speed, c.gravity);
        EXPECT_NEAR(s.flightTime, c.flightTime, 1e-3f);
        EXPECT_NEAR(s.aimPoint.x, c.aimPoint.x, 2e-3f);
        EXPECT_NEAR(s.aimPoint.y, c.aimPoint.y, 2e-3f);
        EXPECT_NEAR(s.aimPoint.z, c.aimPoint.z, 2e-2f);
        // The bullet's flight meets the target where it will be.
        const Vec3 meet = c.target + c.velocity * s.flightTime;
        // The meeting point leaves out the raise for gravity: for the still target it has y 0
        // while the aim point has 4.905.
        EXPECT_NEAR(glm::distance(s.meetPoint, meet), 0, 1e-2f);
        EXPECT_NEAR(s.drop, 0.5f * glm::length(c.gravity) * s.flightTime * s.flightTime, 1e-3f);
    }
}

TEST(AutoplayAim, TurnsByHeadingAndElevation) {
    const struct {
        Vec3 seen, wanted;
        // Degrees: yaw is positive from +z towards +x, pitch is positive upwards. The turn goes
        // the shorter way round, so heading 180 to 174.2894 is -5.7106.
        float yaw, pitch;
    } cases[] = {
        {{0, 0, 1}, {1, 0, 1}, 45, 0},     {{0, 0, 1}, {0, 1, 1}, 0, 45},
        {{0, 0, 1}, {-1, 0, -1}, -135, 0}, {{0, 0, -1}, {0.1f, 0, -1}, -5.7106f, 0},
        {{1, 0, 0}, {1, -1, 0}, 0, -45},   {{0, 0, 1}, {0, 0, 1}, 0, 0},
    };
    for (const auto& c : cases) {
        const Turn t = turnBetween(c.seen, c.wanted);
        EXPECT_NEAR(t.yaw, c.yaw, 1e-3f);
        EXPECT_NEAR(t.pitch, c.pitch, 1e-3f);
    }
    EXPECT_NEAR(degreesBetween({0, 0, 1}, {1, 0, 0}), 90, 1e-4f);
    // A zero vector has no direction; the angle is then 0 and not NaN.
    EXPECT_NEAR(degreesBetween({0, 0, 0}, {1, 0, 0}), 0, 1e-4f);
}

TEST(AutoplayAim, ScopeStepFramesTheRange) {
    const std::vector<float> steps = {20, 13, 9, 6.5, 4.5, 3.2, 2.2, 1.5};
    const struct {
        float distance;
        int step;
    } cases[] = {{10, 0}, {80, 0}, {150, 2}, {400, 5}, {750, 6}, {3000, 7}};
    // Farther targets get a higher index, and 3000 stays at 7, the last of the eight steps.
    for (const auto& c : cases)
        EXPECT_EQ(scopeStepFor(c.distance, steps), c.step) << c.distance << " m";
    // With no steps the answer is still 0, so it doesn't prove that a step exists.
    EXPECT_EQ(scopeStepFor(100, {}), 0);
}

} // namespace
} // namespace qt::runner::autoplay
