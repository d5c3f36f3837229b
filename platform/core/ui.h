#pragma once
// UI model: a canvas scaled from 1280 x 720 (matched to the shorter side) and widgets on
// scene objects. Layout is anchored rectangles in reference units; drawing is the renderer's.

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/input.h"
#include "platform/core/live_list.h"
#include "platform/core/math.h"
#include "platform/core/texture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qt {

class Behaviour;

class Camera;

// Root of a UI tree. Widgets below it are laid out and drawn in hierarchy order (later on top).
// A screen-space canvas is the screen. A world-space canvas is a panel of `size` canvas units
// centred on its object's position, each unit `metresPerUnit` metres (times the object's scale),
// turned to face every camera that draws its layer (a floating health bar); it takes no presses.
class Canvas : public Component, public LiveList<Canvas> {
    QT_COMPONENT(Canvas)
    enum class RenderMode { ScreenSpace, WorldSpace };
    RenderMode renderMode = RenderMode::ScreenSpace;
    int sortOrder = 0;
    Vec2 size{100, 100};         // world-space: canvas units
    float metresPerUnit = 0.01f; // world-space
    static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;
    // Reference units per pixel inverse: pixels = units * scaleFactor.
    static float scaleFactor(int screenWidth, int screenHeight);
    bool inWorld() const { return renderMode == RenderMode::WorldSpace; }
    // World-space: canvas units (origin bottom left, z = 0) to world space, facing `camera`: the
    // canvas's x runs along the camera's right, y along its up.
    Mat4 worldMatrix(const Camera& camera) const;
};

// Anchored rectangle relative to the parent's rectangle (the canvas is the screen).
// Anchors and pivot in [0, 1] of the parent, origin bottom left; offsets in reference units.
class RectTransform : public Component {
    QT_COMPONENT(RectTransform)
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
};

// A rectangle in screen pixels, origin bottom left.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class Graphic : public Component {
  public:
    Vec4 color{1, 1, 1, 1};
    bool raycastTarget = true; // takes presses
};

class Image : public Graphic {
    QT_COMPONENT(Image)
    enum class Type { Simple, Sliced, Filled };
    std::shared_ptr<const Texture> sprite; // null draws a flat colour
    Type type = Type::Simple;
    float sliceBorder = 0; // nine-slice border in texture pixels
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount() const { return fill_; }
    void setFillAmount(float f);

  private:
    float fill_ = 1.0f;
};

class RawImage : public Graphic {
    QT_COMPONENT(RawImage)
    std::shared_ptr<const Texture> texture;
};

class Text : public Graphic {
    QT_COMPONENT(Text)
    enum class Align { Left, Center, Right };
    std::string text;
    float fontSize = 32; // reference units
    Align alignment = Align::Center;
};

// A click action: an operation by name on a behaviour (its table in operations.h), or a
// built-in step such as showing or hiding an object.
struct ClickAction {
    Handle<Component> target;
    std::string operation;
    bool hasArgument = false;
    int argument = 0;
    Handle<Object> setActiveTarget;
    bool setActiveValue = false;
};

class Button : public Component {
    QT_COMPONENT(Button)
    // A pressed look: the target graphic takes this colour while held.
    Vec4 normalColor{1, 1, 1, 1};
    Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    bool pressed = false;
    std::vector<ClickAction> onClick;

    void addCall(Component& target, const std::string& operation);
    void addCall(Component& target, const std::string& operation, int argument);
    void addSetActive(Object& target, bool active);
    void clearActions() { onClick.clear(); }
    // Runs every action; unknown operations are logged.
    void click();
};

class Engine;

// Step 3 of the frame: presses hit-tested against the topmost active widget; clicks run. A press
// no widget takes goes to the collider under it (Engine::pointerTarget): that object's behaviours
// get onPointerDown, onPointerDrag while it moves and onPointerUp when it ends.
class UiSystem {
  public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}
    // The widget's rectangle on screen now (in canvas units from its bottom left on a world-space
    // canvas); a grid layout's child gets its cell.
    ScreenRect screenRect(const Object& widget) const;
    // The topmost active graphic that takes presses at p, or nullptr. Walks the live canvases
    // only, never the whole scene.
    Object* hitTest(Vec2 screenPoint) const;
    // The root canvases of this engine that are active and enabled, in drawing order (lower sort
    // order first), into `out` (cleared first).
    void liveCanvases(std::vector<Canvas*>& out) const;
    void processEvents();
    // Taps a widget's centre as a player would; false when it takes nothing (hidden, disabled).
    bool tap(Object& widget);
    // A tap delivered in the next UI event step (scripted clicks); what it misses is logged.
    void queueTap(Object& widget) { queuedTaps_.emplace_back(&widget); }

  private:
    struct Press {
        int touchId;
        Handle<Object> target;
        bool onCollider; // else on a widget
        Vec2 lastPosition;
    };
    void collectTargets(Object& node) const;
    ScreenRect layout(const Object& widget, float& pixelsPerUnit) const;
    void beginPress(const Touch& t);
    void dragPress(const Touch& t);
    void endPress(const Touch& t);
    Engine& engine_;
    std::vector<Press> presses_;
    // Reused by every hit test: a press allocates nothing once they have grown.
    mutable std::vector<Canvas*> canvases_;
    mutable std::vector<Object*> targets_;
    std::vector<Handle<Object>> queuedTaps_;
};

} // namespace qt
