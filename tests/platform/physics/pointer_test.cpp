#include "platform/core/behaviour.h"
#include "platform/core/camera.h"
#include "platform/core/ui.h"
#include "platform/physics/physics_fixture.h"
#include "platform/physics/primitive_colliders.h"

#include <string>
#include <vector>

namespace qt::testing {
namespace {

// Notes each pointer callback as "down", "drag dx,dy" or "up", also in `witness` when set: a list
// that outlives the object.
class PointerLog : public Behaviour {
    QT_COMPONENT(PointerLog)
    std::vector<std::string> calls;
    std::vector<std::string>* witness = nullptr;
    void onPointerDown(const PointerEvent&) override { note("down"); }
    void onPointerDrag(const PointerEvent& e) override {
        note("drag " + std::to_string(int(e.delta.x)) + "," + std::to_string(int(e.delta.y)));
    }
    void onPointerUp(const PointerEvent&) override { note("up"); }

  private:
    void note(const std::string& call) {
        calls.push_back(call);
        if (witness) witness->push_back(call);
    }
};

constexpr int kKnobLayer = 5;
constexpr Vec2 kCentre{640, 360};

// A main camera at the origin looking along +z over everything but the knob's layer, and a
// knob 5 m ahead in the middle of the screen, as the rifle's scope knob sits in the view.
class PointerTest : public PhysicsTest {
  protected:
    PointerTest() {
        mainCamera = engine.createObject("Main Camera")->add<Camera>();
        mainCamera->cullingMask = ~(1u << kKnobLayer);
        Object* knob = objectAt("Knob", {0, 0, 5});
        knob->layer = kKnobLayer;
        knob->add<BoxCollider>(Vec3(1));
        knobLog = knob->add<PointerLog>();
        Object* wall = objectAt("Wall", {0, 0, 20});
        wall->add<BoxCollider>(Vec3(40, 40, 1));
        wallLog = wall->add<PointerLog>();
    }
    // The knob's own camera, drawn over the main one without clearing it.
    Camera* addKnobCamera() {
        Camera* c = engine.createObject("Knob Camera")->add<Camera>();
        c->depth = 1;
        c->clearFlags = Camera::Clear::DepthOnly;
        c->cullingMask = 1u << kKnobLayer;
        return c;
    }
    void touch(TouchPhase phase, Vec2 p) {
        engine.onCollectInput = [this, phase, p] { engine.input.feedTouch(3, phase, p); };
        steps(1);
        engine.onCollectInput = nullptr;
    }
    Camera* mainCamera = nullptr;
    PointerLog* knobLog = nullptr;
    PointerLog* wallLog = nullptr;
};

TEST_F(PointerTest, PressDragAndReleaseReachTheColliderUnderTheTouch) {
    addKnobCamera();
    touch(TouchPhase::Began, kCentre);
    touch(TouchPhase::Moved, kCentre + Vec2(0, -30));
    touch(TouchPhase::Stationary, kCentre + Vec2(0, -30)); // no movement: no drag
    touch(TouchPhase::Moved, kCentre + Vec2(400, -40));    // off the knob: still its press
    touch(TouchPhase::Ended, kCentre + Vec2(400, -40));
    EXPECT_EQ(knobLog->calls, (std::vector<std::string>{"down", "drag 0,-30", "drag 400,-10", "up"}));
    EXPECT_TRUE(wallLog->calls.empty());
}

TEST_F(PointerTest, OnlyACameraThatDrawsTheLayerFindsIt) {
    // Without the knob camera the main camera's ray passes the knob and lands on the wall.
    touch(TouchPhase::Began, kCentre);
    touch(TouchPhase::Ended, kCentre);
    EXPECT_TRUE(knobLog->calls.empty());
    EXPECT_EQ(wallLog->calls, (std::vector<std::string>{"down", "up"}));

    // With it, the topmost camera that sees something takes the press.
    Camera* knobCamera = addKnobCamera();
    wallLog->calls.clear();
    touch(TouchPhase::Began, kCentre);
    touch(TouchPhase::Ended, kCentre);
    EXPECT_EQ(knobLog->calls, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(wallLog->calls.empty());

    // Beside the knob the knob camera sees nothing and does not clear: the main camera answers.
    knobLog->calls.clear();
    touch(TouchPhase::Began, kCentre + Vec2(200, 0));
    touch(TouchPhase::Ended, kCentre + Vec2(200, 0));
    EXPECT_TRUE(knobLog->calls.empty());
    EXPECT_EQ(wallLog->calls, (std::vector<std::string>{"down", "up"}));

    // A camera that clears the screen hides what the cameras below it draw.
    knobCamera->clearFlags = Camera::Clear::SolidColor;
    wallLog->calls.clear();
    touch(TouchPhase::Began, kCentre + Vec2(200, 0));
    touch(TouchPhase::Ended, kCentre + Vec2(200, 0));
    EXPECT_TRUE(wallLog->calls.empty());
}

TEST_F(PointerTest, AWidgetOverTheColliderTakesThePressAndDisabledCamerasSeeNothing) {
    addKnobCamera()->setEnabled(false);
    Object* canvas = engine.createObject("Canvas");
    canvas->add<Canvas>();
    Object* pad = engine.createObject("Pad", canvas);
    pad->add<RectTransform>()->sizeDelta = {100, 100};
    pad->add<Image>();
    auto* padLog = pad->add<PointerLog>();
    touch(TouchPhase::Began, kCentre);
    touch(TouchPhase::Moved, kCentre + Vec2(5, 0));
    touch(TouchPhase::Ended, kCentre + Vec2(5, 0));
    EXPECT_EQ(padLog->calls, (std::vector<std::string>{"down", "drag 5,0", "up"}));
    EXPECT_TRUE(wallLog->calls.empty());

    mainCamera->setEnabled(false);
    pad->setActive(false);
    touch(TouchPhase::Began, kCentre);
    touch(TouchPhase::Ended, kCentre);
    EXPECT_TRUE(wallLog->calls.empty());
    EXPECT_TRUE(knobLog->calls.empty());
}

// A target destroyed while pressed hears nothing more of that press, and the press ends with it:
// the next touch finds what lies under it now.
TEST_F(PointerTest, ADestroyedTargetGetsNothingMore) {
    addKnobCamera();
    std::vector<std::string> heard;
    knobLog->witness = &heard;
    touch(TouchPhase::Began, kCentre);
    ASSERT_EQ(heard, std::vector<std::string>{"down"});
    engine.destroy(&knobLog->object());
    steps(1); // gone at the end of this frame, as when a behaviour destroys it in its update
    touch(TouchPhase::Moved, kCentre + Vec2(0, 10));
    touch(TouchPhase::Ended, kCentre + Vec2(0, 10));
    EXPECT_EQ(heard, std::vector<std::string>{"down"});
    EXPECT_TRUE(wallLog->calls.empty()) << "the press was the knob's";
    touch(TouchPhase::Began, kCentre);
    touch(TouchPhase::Ended, kCentre);
    EXPECT_EQ(wallLog->calls, (std::vector<std::string>{"down", "up"}));
}

// Two engines at once: each physics system casts from its own engine's cameras into its own world.
TEST(TwoEnginesPointerTest, EachEngineFindsOnlyItsOwnColliders) {
    Engine a, b;
    Object* boxes[2] = {};
    Engine* engines[2] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
        Engine& e = *engines[i];
        e.addSystem<PhysicsSystem>();
        e.input.setScreenSize(1280, 720);
        boxes[i] = e.createObject(i ? "BoxB" : "BoxA");
        boxes[i]->setPosition({0, 0, 5});
        boxes[i]->add<BoxCollider>(Vec3(1));
    }
    a.createObject("CameraA")->add<Camera>();
    EXPECT_EQ(a.pointerTarget(kCentre), boxes[0]);
    EXPECT_EQ(b.pointerTarget(kCentre), nullptr) << "b has no camera of its own";
    b.createObject("CameraB")->add<Camera>();
    EXPECT_EQ(b.pointerTarget(kCentre), boxes[1]);
    a.destroy(boxes[0]);
    a.runFrame(0.02);
    EXPECT_EQ(a.pointerTarget(kCentre), nullptr);
    EXPECT_EQ(b.pointerTarget(kCentre), boxes[1]);
}

} // namespace
} // namespace qt::testing
