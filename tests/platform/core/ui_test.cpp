#include "platform/core/behaviour.h"
#include "platform/core/camera.h"
#include "platform/core/game_time.h"
#include "platform/core/operations.h"
#include "platform/core/ui.h"
#include "tests/platform/core/engine_fixture.h"

#include <gtest/gtest.h>

namespace qt::testing {
namespace {

class Counter : public Behaviour {
    QT_COMPONENT(Counter)
    int clicks = 0;
    int lastArg = 0;
    void press() { ++clicks; }
    void pressWith(int n) { lastArg = n; }
    std::span<const Operation> operations() const override {
        static constexpr Operation kOperations[] = {
            operation<&Counter::press>("press"),
            operation<&Counter::pressWith>("pressWith"),
        };
        return kOperations;
    }
};

class UiTest : public EngineTest {
  protected:
    Object* canvas = engine.createObject("Canvas");
    Counter* counter = engine.createObject("logic")->add<Counter>();
    void SetUp() override { canvas->add<Canvas>(); }
    Object* widget(const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Object* parent = nullptr) {
        Object* o = engine.createObject(name, parent ? parent : canvas);
        auto* rt = o->add<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        o->add<Image>();
        return o;
    }
    // Touches arrive in the input step, as the window and the runner feed them.
    void touchFrame(TouchPhase phase, Vec2 p) {
        engine.onCollectInput = [this, phase, p] { engine.input.feedTouch(1, phase, p); };
        frames(1);
        engine.onCollectInput = nullptr;
    }
    void tapAt(Vec2 p) {
        touchFrame(TouchPhase::Began, p);
        touchFrame(TouchPhase::Ended, p);
    }
};

struct AspectCase {
    int w, h;
};
class UiScaling : public UiTest, public ::testing::WithParamInterface<AspectCase> {};

// A control anchored to the bottom right keeps its margin and size in reference units on every screen.
TEST_P(UiScaling, AnchoredControlsKeepTheirPlaceAcrossAspects) {
    const auto [w, h] = GetParam();
    engine.input.setScreenSize(w, h);
    Object* fire = widget("Fire", {1, 0}, {-150, 150}, {200, 200});
    const float s = float(h) / 720.0f;
    const ScreenRect r = engine.ui().screenRect(*fire);
    EXPECT_NEAR(r.width, 200 * s, 0.01);
    EXPECT_NEAR(r.center().x, float(w) - 150 * s, 0.01);
    EXPECT_NEAR(r.center().y, 150 * s, 0.01);
    EXPECT_EQ(engine.ui().hitTest(r.center()), fire);
}

INSTANTIATE_TEST_SUITE_P(Ui, UiScaling,
                         ::testing::Values(AspectCase{960, 720}, AspectCase{1280, 720},
                                           AspectCase{2400, 1080}, AspectCase{2520, 1080}));

TEST_F(UiTest, ButtonRunsOperationsByNameAndSetsActive) {
    Object* b = widget("Pause", {0.5f, 0.5f}, {0, 0}, {100, 100});
    Object* panel = widget("Panel", {0.5f, 0.9f}, {0, 0}, {100, 100});
    panel->setActive(false);
    auto* button = b->add<Button>();
    button->addCall(*counter, "press");
    button->addCall(*counter, "pressWith", 9);
    button->addSetActive(*panel, true);
    tapAt({640, 360});
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->lastArg, 9);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(UiTest, HiddenOrDisabledButtonsTakeNoPressAndTopmostWins) {
    Object* under = widget("Under", {0.5f, 0.5f}, {0, 0}, {300, 300});
    under->add<Button>()->addCall(*counter, "press");
    Object* over = widget("Over", {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* overButton = over->add<Button>();
    overButton->addCall(*counter, "pressWith", 1);

    tapAt({640, 360}); // the later sibling is drawn on top
    EXPECT_EQ(counter->lastArg, 1);
    EXPECT_EQ(counter->clicks, 0);

    overButton->setEnabled(false); // the disabled button still covers, but takes nothing
    counter->lastArg = 0;
    tapAt({640, 360});
    EXPECT_EQ(counter->lastArg, 0);
    EXPECT_EQ(counter->clicks, 0);

    over->setActive(false); // hidden: the press reaches what is below
    tapAt({640, 360});
    EXPECT_EQ(counter->clicks, 1);
}

// Notes the frame of each pointer call on its widget.
class PressFrames : public Behaviour {
    QT_COMPONENT(PressFrames)
    std::vector<std::string> calls;
    void note(const char* what) {
        calls.push_back(std::string(what) + "@" + std::to_string(gameTime().frameCount()));
    }
    void onPointerDown(const PointerEvent&) override { note("down"); }
    void onPointerUp(const PointerEvent&) override { note("up"); }
};

class QuickTap : public UiTest, public ::testing::WithParamInterface<double> {};

// A press that begins and ends between two frames (a click at a low frame rate) is seen as
// began in one frame and ended in the next, so the control under it clicks.
TEST_P(QuickTap, BeganAndEndedBetweenTwoFramesStillClicks) {
    const double dt = 1.0 / GetParam();
    Object* b = widget("Hunt", {0.5f, 0.5f}, {0, 0}, {200, 100});
    b->add<Button>()->addCall(*counter, "press");
    auto* frames = b->add<PressFrames>();
    engine.onCollectInput = [this] {
        if (engine.time.frameCount() != 3) return;
        engine.input.feedTouch(1, TouchPhase::Began, {640, 360});
        engine.input.feedTouch(1, TouchPhase::Moved, {645, 362});
        engine.input.feedTouch(1, TouchPhase::Ended, {645, 362});
    };
    std::vector<TouchPhase> phases;
    for (int i = 0; i < 6; ++i) {
        engine.runFrame(dt);
        phases.push_back(engine.input.touchCount() ? engine.input.touches()[0].phase
                                                   : TouchPhase::Stationary);
    }
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(frames->calls, (std::vector<std::string>{"down@3", "up@4"}));
    EXPECT_EQ(phases[3], TouchPhase::Began);
    EXPECT_EQ(phases[4], TouchPhase::Ended);
    EXPECT_EQ(engine.input.touchCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ui, QuickTap, ::testing::Values(10.0, 60.0));

TEST_F(UiTest, TouchesShowEveryPhaseInOrderAndAddUpTheirMoves) {
    // Two quick taps of one finger and a drag's moves, all fed between two frames.
    engine.input.beginFrame();
    engine.input.feedTouch(2, TouchPhase::Began, {10, 10});
    engine.input.feedTouch(2, TouchPhase::Ended, {10, 10});
    engine.input.feedTouch(2, TouchPhase::Began, {50, 50});
    engine.input.feedTouch(2, TouchPhase::Ended, {50, 50});
    engine.input.feedTouch(5, TouchPhase::Began, {0, 0});
    std::vector<std::pair<TouchPhase, Vec2>> seen;
    for (int frame = 0; frame < 5; ++frame) {
        for (const Touch& t : engine.input.touches())
            if (t.fingerId == 2) seen.emplace_back(t.phase, t.position);
        engine.input.beginFrame();
        if (frame == 0) {
            engine.input.feedTouch(5, TouchPhase::Moved, {3, 0});
            engine.input.feedTouch(5, TouchPhase::Moved, {3, 4});
            ASSERT_EQ(engine.input.touches().back().deltaPosition, Vec2(3, 4)) << "both moves of the frame";
        }
    }
    const std::vector<std::pair<TouchPhase, Vec2>> expected = {{TouchPhase::Began, {10, 10}},
                                                               {TouchPhase::Ended, {10, 10}},
                                                               {TouchPhase::Began, {50, 50}},
                                                               {TouchPhase::Ended, {50, 50}}};
    EXPECT_EQ(seen, expected);
}

// Presses are tested against the live canvases of the scene, in their drawing order: a higher
// sort order is on top, a nested canvas goes with its tree, a template's canvas is out of play.
TEST_F(UiTest, HitTestsFollowCanvasOrderAndSkipTemplates) {
    Object* low = widget("Low", {0.5f, 0.5f}, {0, 0}, {200, 200});
    Object* overlay = engine.createObject("Overlay");
    overlay->add<Canvas>()->sortOrder = 5;
    Object* high = widget("High", {0.5f, 0.5f}, {0, 0}, {100, 100}, overlay);
    Object* nested = engine.createObject("Nested", canvas);
    nested->add<Canvas>();
    Object* inner = widget("Inner", {0.5f, 0.5f}, {300, 0}, {100, 100}, nested);
    Object* tmpl = engine.createTemplate("PanelTemplate");
    tmpl->add<Canvas>()->sortOrder = 9;
    widget("Ghost", {0.5f, 0.5f}, {0, 0}, {400, 400}, tmpl);
    EXPECT_EQ(engine.ui().hitTest({640, 360}), high);
    EXPECT_EQ(engine.ui().hitTest({640 + 80, 360}), low);
    EXPECT_EQ(engine.ui().hitTest({640 + 300, 360}), inner);
    overlay->get<Canvas>()->setEnabled(false);
    EXPECT_EQ(engine.ui().hitTest({640, 360}), low);
    std::vector<Canvas*> live;
    engine.ui().liveCanvases(live);
    EXPECT_EQ(live, std::vector<Canvas*>{canvas->get<Canvas>()});
}

// A second engine's canvases, however high, never take this engine's presses.
TEST_F(UiTest, AnotherEnginesCanvasesStayOutOfThisEnginesPresses) {
    Object* own = widget("Own", {0.5f, 0.5f}, {0, 0}, {200, 200});
    Engine other;
    Object* otherCanvas = other.createObject("OtherCanvas");
    otherCanvas->add<Canvas>()->sortOrder = 100;
    Object* cover = other.createObject("Cover", otherCanvas);
    cover->add<RectTransform>()->sizeDelta = {1280, 720};
    cover->add<Image>();
    EXPECT_EQ(engine.ui().hitTest({640, 360}), own);
    EXPECT_EQ(other.ui().hitTest({640, 360}), cover);
    std::vector<Canvas*> live;
    other.ui().liveCanvases(live);
    EXPECT_EQ(live, std::vector<Canvas*>{otherCanvas->get<Canvas>()});
}

TEST_F(UiTest, QueriesFillTheCallersBuffer) {
    engine.createObject("a")->tag = "Dino";
    Object* b = engine.createObject("b");
    b->tag = "Dino";
    b->setActive(false);
    std::vector<Object*> found{canvas}; // stale contents go
    engine.findWithTag("Dino", found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name, "a");
    std::vector<Counter*> counters;
    engine.findAll(counters);
    EXPECT_EQ(counters, std::vector<Counter*>{counter});
}

TEST_F(UiTest, ImageFillIsClamped) {
    auto* img = widget("Bar", {0.5f, 0.5f}, {0, 0}, {100, 10})->get<Image>();
    img->setFillAmount(1.7f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
    img->setFillAmount(-0.2f);
    EXPECT_EQ(img->fillAmount(), 0.0f);
}

TEST_F(EngineTest, MouseActsAsOneTouchOnlyWithoutFingers) {
    engine.input.feedTouch(0, TouchPhase::Began, {10, 10}, /*fromMouse=*/true);
    EXPECT_EQ(engine.input.touchCount(), 1);
    engine.input.feedTouch(3, TouchPhase::Began, {50, 50});
    ASSERT_EQ(engine.input.touchCount(), 1); // the finger replaces the mouse
    EXPECT_EQ(engine.input.touches()[0].fingerId, 3);
    engine.input.feedTouch(0, TouchPhase::Moved, {20, 20}, true);
    EXPECT_EQ(engine.input.touches()[0].position, Vec2(50, 50));
}

} // namespace
} // namespace qt::testing

namespace qt::testing {
namespace {

// A health bar's canvas 10 m ahead: 200 x 20 units of 1 cm, a fill image over its left part.
class WorldCanvasTest : public EngineTest {
  protected:
    WorldCanvasTest() {
        eye = engine.createObject("Camera")->add<Camera>();
        bar = engine.createObject("HealthBar");
        bar->setPosition({2, 3, 10});
        auto* c = bar->add<Canvas>();
        c->renderMode = Canvas::RenderMode::WorldSpace;
        c->size = {200, 20};
        c->metresPerUnit = 0.01f;
        canvas = c;
        fill = engine.createObject("Fill", bar);
        auto* rt = fill->add<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0.5f, 1};
        rt->pivot = {0, 0};
        rt->sizeDelta = {0, 0};
        fill->add<Image>();
    }
    Vec3 world(Vec2 canvasPoint) const { return Vec3(canvas->worldMatrix(*eye) * Vec4(canvasPoint, 0, 1)); }
    Camera* eye = nullptr;
    Object* bar = nullptr;
    Canvas* canvas = nullptr;
    Object* fill = nullptr;
};

void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(WorldCanvasTest, WidgetsAreLaidOutInCanvasUnitsWhateverTheScreen) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}}) {
        engine.input.setScreenSize(w, h);
        const ScreenRect r = engine.ui().screenRect(*fill);
        EXPECT_FLOAT_EQ(r.x, 0);
        EXPECT_FLOAT_EQ(r.width, 100);
        EXPECT_FLOAT_EQ(r.height, 20);
    }
}

TEST_F(WorldCanvasTest, CentredOnItsObjectAndFacingTheCamera) {
    expectNear(world({100, 10}), {2, 3, 10});
    expectNear(world({200, 20}), {3, 3.1f, 10}); // 1 cm a unit, x right and y up for this camera
    bar->setLocalScale({2, 2, 2});
    expectNear(world({200, 20}), {4, 3.2f, 10});
    bar->setLocalScale({1, 1, 1});

    // Turned with the camera: the plane stays square to the view, the right edge on its right.
    eye->object().setEulerAngles({0, 90, 0}); // looking along +x
    bar->setPosition({10, 0, 0});
    expectNear(world({200, 10}), Vec3(10, 0, 0) + eye->object().right() * 1.0f);
    const Vec3 onScreen = eye->worldToScreenPoint(world({200, 10}), 1280, 720);
    EXPECT_GT(onScreen.x, 640);
    EXPECT_NEAR(onScreen.y, 360, 1e-2f);
    EXPECT_NEAR(onScreen.z, 10, 1e-4f);
}

TEST_F(WorldCanvasTest, TakesNoPresses) {
    // Its widget would sit at the screen's origin if read as a screen canvas.
    EXPECT_EQ(engine.ui().hitTest({20, 10}), nullptr);
    EXPECT_EQ(engine.ui().hitTest(eye->worldToScreenPoint(world({50, 10}), 1280, 720)), nullptr);
}

} // namespace
} // namespace qt::testing
