// How aiming feels through the scope: a drag moves the world with the finger at every scope step
// and screen size, and the sway is the same at any frame rate and small enough to hold against.
#include "scene_fixture.h"

#include <cmath>
#include <functional>

namespace qt::testing {
namespace {

float elevationOf(const Vec3& v) {
    return std::asin(std::clamp(glm::normalize(v).y, -1.0f, 1.0f)) * kRad2Deg;
}

class AimFeelTest : public SceneTest {
  protected:
    void enterHunt(int width, int height) {
        engine.input.setScreenSize(width, height);
        enter(1);
        frames(30);
    }
    // The scope up at `step`, its field of view settled.
    void scopeAt(int step) {
        gun().IndexZoom = step;
        gun().Zooming = true;
        frames(120);
    }
    Vec3 viewForward() const { return viewCamera().object().forward(); }
};

TEST_F(AimFeelTest, TheWorldFollowsTheFingerAtEveryStepAndScreenSize) {
    struct Case {
        int width, height, step;
    };
    for (const Case& c : {Case{1280, 720, 0}, Case{1280, 720, 4}, Case{1280, 720, 7}, Case{2400, 1080, 0},
                          Case{2400, 1080, 4}, Case{2400, 1080, 7}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " step " +
                     std::to_string(c.step));
        enterHunt(c.width, c.height);
        scopeAt(c.step);
        const float perFingerPixel = scenePixelsMovedBy(40) / 40;
        EXPECT_NEAR(perFingerPixel, 1.0f, 0.1f);
    }
}

// The gamepad's right stick, fully over, moves the world as a finger moving at its set pace
// would, at every scope step.
TEST_F(AimFeelTest, TheRightStickLooksWithTheSameScenePixelsAtEveryStep) {
    for (const int step : {0, 7}) {
        SCOPED_TRACE(step);
        enterHunt(1280, 720);
        scopeAt(step);
        look().noiseX = look().noiseY = 0;
        frames(1);
        const float before = headingOf(viewForward());
        engine.input.setRightStick({1, 0});
        frames(60);
        engine.input.setRightStick({0, 0});
        frames(30);
        const float turned = (headingOf(viewForward()) - before) * kDeg2Rad;
        const float focal = 360 / std::tan(0.5f * viewCamera().fieldOfView * kDeg2Rad);
        EXPECT_NEAR(std::tan(turned) * focal, controls().StickPixelsPerSecond,
                    0.1f * controls().StickPixelsPerSecond);
    }
}

// The extent of the view's wander over `seconds` without input.
Vec2 swayExtent(Engine& engine, const Camera& view, double fps, double seconds = 10) {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < int(seconds * fps); ++i) {
        engine.runFrame(1.0 / fps);
        const Vec3 f = view.object().forward();
        minX = std::min(minX, headingOf(f)), maxX = std::max(maxX, headingOf(f));
        minY = std::min(minY, elevationOf(f)), maxY = std::max(maxY, elevationOf(f));
    }
    return {maxX - minX, maxY - minY};
}

TEST_F(AimFeelTest, SwayIsTheSameAtThirtyAndSixtyFramesAndSmallInTheDeepestStep) {
    Vec2 extent[2];
    const double rates[2] = {30, 60};
    for (int i = 0; i < 2; ++i) {
        enterHunt(1280, 720);
        scopeAt(7);
        extent[i] = swayExtent(engine, viewCamera(), rates[i]);
    }
    EXPECT_NEAR(extent[0].x, extent[1].x, 0.02f);
    EXPECT_NEAR(extent[0].y, extent[1].y, 0.02f);
    const float view = gun().ZoomFOVLists.back();
    for (const Vec2& e : extent) {
        EXPECT_GT(std::max(e.x, e.y), 0.05f * view) << "the scope still breathes";
        EXPECT_LT(std::max(e.x, e.y), 0.35f * view) << "a player can hold the crosshair on a target";
    }
}

// The HUD's hold control, Shift and the gamepad's left trigger each hold the breath: the scope
// steadies for a few seconds, then the breath is caught with the sway worse for a moment.
TEST_F(AimFeelTest, AHeldBreathSteadiesTheScopeForAFewSecondsThenCostsAMomentOfWorseSway) {
    struct Case {
        const char* name;
        std::function<void(Input&, bool)> hold; // down or up
    };
    const Case cases[] = {
        {"the HUD control",
         [this](Input& in, bool down) {
             const Vec2 at = engine.ui().screenRect(*named("HoldBreathButton")).center();
             in.feedTouch(7, down ? TouchPhase::Began : TouchPhase::Ended, at);
         }},
        {"Shift",
         [](Input& in, bool down) { down ? in.pressKey("Left Shift") : in.releaseKey("Left Shift"); }},
        {"the left trigger",
         [](Input& in, bool down) {
             down ? in.pressKey("PadLeftTrigger") : in.releaseKey("PadLeftTrigger");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterHunt(1280, 720);
        controls().zoomButtonClicked();
        gun().IndexZoom = 7;
        frames(120);
        const Vec2 breathing = swayExtent(engine, viewCamera(), 60, 3);
        bool down = true;
        engine.onCollectInput = [&] {
            c.hold(engine.input, down);
            engine.onCollectInput = nullptr;
        };
        frames(30); // the sway settles down
        EXPECT_FLOAT_EQ(look().breathHolderValtarget, 0);
        const Vec2 held = swayExtent(engine, viewCamera(), 60, 3);
        EXPECT_LT(std::max(held.x, held.y), 0.2f * std::max(breathing.x, breathing.y));
        frames(60); // four seconds in all: the breath runs out
        EXPECT_GT(look().breathGaspLeft, 0);
        frames(30);
        EXPECT_GT(look().breathHolderVal, 1.5f) << "worse for a moment";
        frames(90);
        EXPECT_LT(std::abs(look().breathHolderVal - 1), 0.05f) << "still held, but breathing again";
        down = false;
        engine.onCollectInput = [&] {
            c.hold(engine.input, down);
            engine.onCollectInput = nullptr;
        };
        frames(2);
        EXPECT_FLOAT_EQ(look().breathHolderValtarget, 1);
        EXPECT_FLOAT_EQ(look().breathGaspLeft, 0) << "a breath already caught costs nothing more";
    }
}

TEST_F(AimFeelTest, LettingGoEarlyCostsAShorterCatchOfBreathAndHidingTheControlLetsGo) {
    enterHunt(1280, 720);
    controls().zoomButtonClicked();
    frames(10);
    engine.onCollectInput = [&] {
        engine.input.pressKey("Left Shift");
        engine.onCollectInput = nullptr;
    };
    frames(61); // a second
    EXPECT_NEAR(look().breathHeldFor, 1, 0.05f);
    engine.onCollectInput = [&] {
        engine.input.releaseKey("Left Shift");
        engine.onCollectInput = nullptr;
    };
    frames(2);
    EXPECT_NEAR(look().breathGaspLeft, 1.5f / 4, 0.05f);

    engine.onCollectInput = [&] {
        engine.input.pressKey("Left Shift");
        engine.onCollectInput = nullptr;
    };
    frames(60);
    EXPECT_FLOAT_EQ(look().breathHolderValtarget, 0);
    controls().zoomButtonClicked(); // the scope and its panel go down with Shift still held
    frames(1);
    EXPECT_FLOAT_EQ(look().breathHolderValtarget, 1);
}

} // namespace
} // namespace qt::testing
