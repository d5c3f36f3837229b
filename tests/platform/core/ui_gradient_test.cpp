/*
 * Samples a linear and a four-corner gradient at chosen points of one rectangle and compares the
 * results, channel by channel, with colours worked out by hand. Tables of cases feed expectColour,
 * and a trace set before each sample names the case that failed. The y axis points up, so the top
 * edge of kWide lies at y = 150.
 */
#include "platform/core/ui_gradient.h"

#include <gtest/gtest.h>
#include <string>

namespace qt {
namespace {

// Blue is half transparent so that the alpha channel has to be blended too: a third of the way
// from red it is 1 - 0.5 / 3 = 0.833.
constexpr Vec4 kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 0.5f};
constexpr ScreenRect kWide{100, 50, 200, 100}; // a 2:1 rectangle, so angles are not square ones

struct Point {
    const char* name;
    Vec2 at;
};
const Point kBottomLeft{"bottom left", {100, 50}}, kBottomRight{"bottom right", {300, 50}},
    kTopLeft{"top left", {100, 150}}, kTopRight{"top right", {300, 150}}, kCentre{"centre", {200, 100}};

void expectColour(const Vec4& got, const Vec4& want) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(got[i], want[i], 1e-4f) << "channel " << i;
}

// How far from color1 towards color2 each corner and the centre lie: the two corners farthest
// along the direction take the pure colours on any rectangle.
TEST(GradientTest, ColoursAtCornersAndCentreFollowTheAngle) {
    struct Case {
        float angle;
        Point point;
        float t;
    };
    // Angle 0 runs right, 90 runs up. At 45 degrees the half extent along the direction is (100 +
    // 50) * 0.707 = 106.1 and the top left corner projects to (-100 + 50) * 0.707 = -35.4, so t =
    // 0.5 - 35.4 / 212.1 = 1/3.
    const Case cases[] = {
        {0, kBottomLeft, 0},  {0, kTopLeft, 0},       {0, kTopRight, 1},        {0, kCentre, 0.5f},
        {90, kBottomLeft, 0}, {90, kBottomRight, 0},  {90, kTopLeft, 1},        {90, kCentre, 0.5f},
        {180, kTopLeft, 1},   {180, kBottomRight, 0}, {-90, kTopRight, 0},      {-90, kBottomLeft, 1},
        {45, kBottomLeft, 0}, {45, kTopRight, 1},     {45, kTopLeft, 1 / 3.0f}, {45, kBottomRight, 2 / 3.0f},
        {45, kCentre, 0.5f},  {360, kTopRight, 1},    {-15, kTopLeft, 0},       {-15, kBottomRight, 1},
    };
    Gradient g;
    g.color1 = kRed;
    g.color2 = kBlue;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.angle) + " degrees, " + c.point.name);
        g.angle = c.angle;
        expectColour(g.colorAt(kWide, c.point.at), glm::mix(kRed, kBlue, c.t));
    }
}

TEST(GradientTest, PointsBeyondTheRectangleAndEmptyRectanglesStayInRange) {
    Gradient g;
    g.color1 = kRed;
    g.color2 = kBlue;
    {
        SCOPED_TRACE("beyond the ends: the nearest end's colour");
        // At angle 0 this point gives t = 0.5 - 200 / 200 = -0.5, which has to be clamped to 0.
        expectColour(g.colorAt(kWide, {0, 100}), kRed);
        expectColour(g.colorAt(kWide, {900, 100}), kBlue);
    }
    SCOPED_TRACE("no size: the middle colour");
    // With no extent to divide by, a plain projection would be 0 / 0, and a NaN channel fails
    // EXPECT_NEAR.
    expectColour(g.colorAt({10, 10, 0, 0}, {10, 10}), glm::mix(kRed, kBlue, 0.5f));
}

TEST(CornerGradientTest, EachCornerItsColourAndTheCentreTheirMean) {
    CornerGradient g;
    g.topLeft = {1, 0, 0, 1};
    g.topRight = {0, 1, 0, 1};
    g.bottomRight = {0, 0, 1, 1};
    g.bottomLeft = {1, 1, 1, 0};
    struct Case {
        Point point;
        Vec4 want;
    };
    // The centre weighs the corners equally, so its alpha is (1 + 1 + 1 + 0) / 4 = 0.75.
    const Case cases[] = {
        {kTopLeft, g.topLeft},
        {kTopRight, g.topRight},
        {kBottomRight, g.bottomRight},
        {kBottomLeft, g.bottomLeft},
        {kCentre, {0.5f, 0.5f, 0.5f, 0.75f}},
        {{"top edge middle", {200, 150}}, {0.5f, 0.5f, 0, 1}},
        {{"left edge middle", {100, 100}}, {1, 0.5f, 0.5f, 0.5f}},
        {{"outside, past the top right", {400, 300}}, g.topRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.name);
        expectColour(g.colorAt(kWide, c.point.at), c.want);
    }
}

} // namespace
} // namespace qt
