// Touch areas, drags turned into look input, the look controller's limits, the fire and zoom
// controls and the zoom knob's bands.
#include "platform/core/input.h"
#include "scene_fixture.h"
#include "sniper/gun_handdle.h"
#include "sniper/knob_moving.h"
#include "sniper/touch_screen_val.h"

namespace qt::testing {
namespace {

// The nine anchors combine three x and three y values. Across, the area starts at 10, at 500 - 50
// + 10 = 460, or at 1001 - 100 + 10 = 911; down, at 20, at 300 - 25 + 20 = 295, or at 601 - 50 +
// 20 = 571. The offset is added for the right and bottom anchors too, so a positive one pushes the
// area past that edge.
TEST(TouchScreenValTest, EachAnchorPlacesTheAreaOnAnOddSizedScreen) {
    struct Case {
        TouchPosition anchor;
        float x, y;
    };
    // 1001 x 601 pixels: halves are taken as integers (500, 300). Area 100 x 50 offset by (10, 20).
    for (const Case& c :
         {Case{TouchPosition::Top, 460, 20}, Case{TouchPosition::Middle, 460, 295},
          Case{TouchPosition::Bottom, 460, 571}, Case{TouchPosition::TopLeft, 10, 20},
          Case{TouchPosition::TopRight, 911, 20}, Case{TouchPosition::MiddleLeft, 10, 295},
          Case{TouchPosition::MiddleRight, 911, 295}, Case{TouchPosition::BottomLeft, 10, 571},
          Case{TouchPosition::BottomRight, 911, 571}}) {
        TouchScreenVal area;
        area.Position = c.anchor;
        area.ButtonArea = {10, 20, 100, 50};
        area.computeArea(1001, 601);
        EXPECT_FLOAT_EQ(area.AreaTouch.x, c.x) << int(c.anchor);
        EXPECT_FLOAT_EQ(area.AreaTouch.y, c.y) << int(c.anchor);
        EXPECT_EQ(area.buttonPositionInitial, Vec2(c.x + 50, c.y + 25));
    }
}

TEST(TouchScreenValTest, ADragEasesOutByHalvesAndABeginningTouchGivesNothing) {
    Input input;
    input.setScreenSize(1280, 720);
    TouchScreenVal area;
    area.ButtonArea = {0, 0, 1280, 720};
    area.computeArea(1280, 720);
    input.feedTouch(0, TouchPhase::Began, {100, 300});
    EXPECT_EQ(area.OnDragDirection(input, true), Vec2(0, 0));
    input.beginFrame();
    input.feedTouch(0, TouchPhase::Moved, {110, 300});
    EXPECT_EQ(area.OnDragDirection(input, true), Vec2(10, 0));
    // Each frame without movement gives half the previous result: 10, 5, 2.5, 1.25. These are
    // exact in binary, so plain equality holds.
    for (const float expected : {5.0f, 2.5f, 1.25f}) {
        input.beginFrame(); // held still
        EXPECT_EQ(area.OnDragDirection(input, true), Vec2(expected, 0));
    }
    EXPECT_TRUE(area.IsPressed);
}

class TouchControlsTest : public SceneTest {
  protected:
    void SetUp() override {
        enter(1);
        frames(30);
    }
    // Moves finger 0. This overload hides the base class's three-argument one, so tests that need
    // a second finger must name SceneTest::touch.
    void touch(TouchPhase phase, Vec2 at) { SceneTest::touch(0, phase, at); }
};

TEST_F(TouchControlsTest, ADragOfTenPixelsTurnsTheViewByHalvingSteps) {
    look().delayMouse = 1; // no smoothing: the yaw follows the input at once
    touch(TouchPhase::Began, {600, 300});
    frames(1);
    // Read after the touch has begun, so only the movement that follows is measured.
    const float start = look().rotationX;
    touch(TouchPhase::Moved, {610, 300});
    frames(1);
    // Look input adds up over the frames: the first gives the full 10 pixels, the next two the
    // halves left over, so the total turn goes 1, 1.5, 1.75 times this value.
    const float perUnit = 10 * controls().TouchSensMult * 15 * look().sensitivityXMult;
    EXPECT_NEAR(look().rotationX - start, 1.0f * perUnit, 1e-4f);
    frames(1);
    EXPECT_NEAR(look().rotationX - start, 1.5f * perUnit, 1e-4f);
    frames(1);
    EXPECT_NEAR(look().rotationX - start, 1.75f * perUnit, 1e-4f);
}

TEST_F(TouchControlsTest, TwoFingersStopPanningUntilEveryFingerIsLifted) {
    touch(TouchPhase::Began, {600, 300});
    SceneTest::touch(1, TouchPhase::Began, {700, 300});
    frames(1);
    EXPECT_FALSE(controls().panning);
    // Lifting one of the two fingers must not resume panning, or the finger left behind could
    // start turning the view.
    SceneTest::touch(1, TouchPhase::Ended, {700, 300});
    frames(1);
    EXPECT_FALSE(controls().panning) << "one finger still down";
    touch(TouchPhase::Ended, {600, 300});
    frames(2);
    EXPECT_TRUE(controls().panning);
}

TEST_F(TouchControlsTest, YawStopsSixtyDegreesFromTheStartingHeadingAndPitchAtSixty) {
    // Each row pushes one axis past its limit and leaves the other at 0, which shows that the two
    // are limited independently. Both signs are tried.
    for (const auto& [yaw, pitch, wantYaw, wantPitch] : {std::tuple{90.0f, 0.0f, 60.0f, 0.0f},
                                                         {-100.0f, 0.0f, -60.0f, 0.0f},
                                                         {0.0f, 80.0f, 0.0f, 60.0f},
                                                         {0.0f, -75.0f, 0.0f, -60.0f}}) {
        look().aimAt(yaw, pitch);
        frames(2);
        EXPECT_FLOAT_EQ(look().rotationX, wantYaw);
        EXPECT_FLOAT_EQ(look().rotationY, wantPitch);
    }
}

TEST_F(TouchControlsTest, TheBoltsKickRollsTheViewAndSettlesBack) {
    look().CameraForceRotation({0, 0, 20});
    frames(3);
    // The kick is eased in: three frames on, the roll is visible but still short of the 20 degrees
    // asked for.
    const float rolled = viewCamera().object().localEulerAngles().z;
    EXPECT_GT(rolled, 0.5f);
    EXPECT_LT(rolled, 20);
    frames(240);
    const float settled = viewCamera().object().localEulerAngles().z;
    // A tiny negative roll may be read back as an angle just under 360, which counts as level too.
    EXPECT_TRUE(settled < 0.05f || settled > 359.95f) << settled;
}

TEST_F(TouchControlsTest, TheZoomControlTogglesThePanelAndTheScope) {
    Object& panel = *controls().zoomUIBackImage;
    EXPECT_FALSE(panel.activeSelf());
    controls().zoomButtonClicked();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(controls().zooming);
    EXPECT_TRUE(gun().Zooming);
    controls().zoomButtonClicked();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(controls().zooming);
    EXPECT_FALSE(gun().Zooming);
}

// A shot or a reload lowers the scope; the zoom control follows, so one tap raises it again.
TEST_F(TouchControlsTest, OneTapRaisesTheScopeAgainAfterTheRifleLoweredIt) {
    const struct {
        const char* name;
        std::function<void()> lower;
    } cases[] = {
        {"a shot", [&] { controls().fireButtonClicked(); }},
        {"a reload", [&] { gun().Reload(); }},
    };
    Object& panel = *controls().zoomUIBackImage;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controls().zoomButtonClicked();
        ASSERT_TRUE(gun().Zooming);
        c.lower();
        // Both ways of lowering the scope end with the rifle ready and one round in; 600 frames is
        // the limit for getting there.
        ASSERT_TRUE(framesUntil([&] { return gun().gunState == kReady && gun().AmmoIn == 1; }, 600));
        frames(2); // the view is back from the bullet's flight
        EXPECT_FALSE(gun().Zooming);
        EXPECT_FALSE(controls().zooming);
        EXPECT_FALSE(panel.activeSelf()) << "the knob panel goes with the scope";
        controls().zoomButtonClicked();
        EXPECT_TRUE(gun().Zooming) << "one tap";
        EXPECT_TRUE(panel.activeSelf());
        // Lowers the scope again, since the next case's first tap has to raise it.
        controls().zoomButtonClicked();
    }
}

class KnobTest : public TouchControlsTest {
  protected:
    void SetUp() override {
        TouchControlsTest::SetUp();
        controls().zoomButtonClicked();
        frames(1);
    }
    KnobMoving& knob() const { return *named("ZoomKnob")->get<KnobMoving>(); }
    // Drags from the knob's centre by `dy` pixels (negative: down) over `n` frames.
    void dragKnob(float dy, int n) {
        const ScreenRect r = engine.ui().screenRect(*controls().zoomUIBackImage);
        const Vec2 c = r.center();
        touch(TouchPhase::Began, c);
        frames(1);
        for (int i = 1; i <= n; ++i) {
            // Each position is worked out from the centre, not added to the last, so rounding does
            // not build up. A drag of 180 pixels in 70 frames moves about 2.6 pixels a frame.
            touch(TouchPhase::Moved, c + Vec2(0, dy * float(i) / float(n)));
            frames(1);
        }
        touch(TouchPhase::Ended, c + Vec2(0, dy));
        frames(1);
    }
};

TEST_F(KnobTest, TurningDownStepsInOncePerBandAndBackUpStepsOut) {
    dragKnob(-180, 70);
    EXPECT_EQ(gun().IndexZoom, 7) << "seven bands from 350 down to 281 degrees";
    EXPECT_NEAR(named("ZoomKnob")->localEulerAngles().z, 281, 1.2f);
    EXPECT_EQ(knob().prevKey, 7);
    EXPECT_FALSE(knob().moveKnob);
    EXPECT_EQ(look().mouseDirection, Vec2(0, 0)) << "dragging the knob does not turn the view";
    // Begins at the panel's centre again, not where the last drag ended, and still brings the knob
    // from step 7 back to 0: what counts is the finger's movement, not where it lands.
    dragKnob(180, 70);
    EXPECT_EQ(gun().IndexZoom, 0);
    EXPECT_EQ(knob().prevKey, 0);
}

TEST_F(KnobTest, ABandIsEnteredOnceAndTheTopBandAlwaysStepsOut) {
    // A repeated band is ignored, and each accepted one adds a single step whatever its number: 1
    // then 3 leads to step 2, not 3.
    knob().zooming(1);
    knob().zooming(1);
    EXPECT_EQ(gun().IndexZoom, 1);
    knob().zooming(3); // a band already left behind... or not yet reached: still in the list
    EXPECT_EQ(gun().IndexZoom, 2);
    knob().zoomingReduce(0);
    knob().zoomingReduce(0);
    EXPECT_EQ(gun().IndexZoom, 0) << "band 0 passes every time";
}

// The panel beside the knob and the hold control under it take their presses: no look.
TEST_F(KnobTest, APressOnThePanelBesideTheKnobOrOnHoldDoesNotTurnTheView) {
    const ScreenRect panel = engine.ui().screenRect(*controls().zoomUIBackImage);
    const ScreenRect hold = engine.ui().screenRect(*named("HoldBreathButton"));
    for (const Vec2 at : {Vec2(panel.center().x, panel.y + 0.92f * panel.height), hold.center()}) {
        // The yaw is compared with its starting value below, so the noise is cleared before it is
        // read.
        look().noiseX = look().noiseY = 0;
        const float yaw = look().rotationX;
        touch(TouchPhase::Began, at);
        frames(1);
        for (int i = 1; i <= 6; ++i) {
            touch(TouchPhase::Moved, at + Vec2(-10.0f * float(i), 0));
            frames(1);
        }
        touch(TouchPhase::Ended, at + Vec2(-60, 0));
        // Look input fades over several frames, so the wait also catches a turn that arrives late.
        frames(10);
        EXPECT_FLOAT_EQ(look().rotationX, yaw);
    }
    // A look drag with a second finger on HOLD still turns the view.
    touch(TouchPhase::Began, hold.center());
    // Finger 0 stays on the hold control while finger 1 drags 40 pixels to the right, which must
    // raise the yaw.
    SceneTest::touch(1, TouchPhase::Began, {400, 300});
    frames(1);
    const float yaw = look().rotationX;
    SceneTest::touch(1, TouchPhase::Moved, {440, 300});
    frames(10);
    EXPECT_GT(look().rotationX, yaw);
}

TEST_F(KnobTest, TheWheelTurnsTheKnobABandPerNotch) {
    for (int i = 0; i < 3; ++i) {
        wheel(1);
        frames(1);
    }
    EXPECT_EQ(gun().IndexZoom, 3);
    // Two notches in one frame count as two steps, 3 down to 1.
    wheel(-2);
    frames(1);
    EXPECT_EQ(gun().IndexZoom, 1);
}

// From a fresh scene the first notch raises the scope; then each notch is one step, all eight.
TEST_F(TouchControlsTest, TheWheelReachesEveryScopeStepFromAFreshScene) {
    wheel(1);
    frames(2);
    ASSERT_TRUE(gun().Zooming);
    EXPECT_EQ(gun().IndexZoom, 0);
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        wheel(1);
        frames(1);
        seen.push_back(gun().IndexZoom);
    }
    // Step 7 is the last: seven notches reach it and the eighth changes nothing. The way down
    // mirrors this, with 0 repeated.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 7}));
    seen.clear();
    for (int i = 0; i < 8; ++i) {
        wheel(-1);
        frames(1);
        seen.push_back(gun().IndexZoom);
    }
    EXPECT_EQ(seen, (std::vector<int>{6, 5, 4, 3, 2, 1, 0, 0}));
}

} // namespace
} // namespace qt::testing
