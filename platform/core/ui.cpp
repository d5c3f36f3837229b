/*
 * Lays out widgets, finds the one under a point, and turns touches into pointer calls and button
 * clicks. Rectangles are not cached: each request recurses from the widget up to its canvas or
 * root and works back down. In an event step queued taps run first, then the touches. A touch that
 * lands on something records a press, and its later drags and its release go to that first target
 * wherever the finger has moved. Targets are kept as handles and looked up again at each use,
 * because an object may be gone by then.
 */
#include "platform/core/ui.h"

#include "platform/core/behaviour.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/core/ui_grid.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace qt {

float Canvas::scaleFactor(int screenWidth, int screenHeight) {
    // Matched to the shorter side: 720 reference units span it.
    const float shorter = float(std::min(screenWidth, screenHeight));
    // 1920 x 1080 and 1080 x 1920 both give 1080 / 720 = 1.5, so 100 units are 150 pixels either
    // way up.
    return shorter / std::min(kReferenceWidth, kReferenceHeight);
}

Mat4 Canvas::worldMatrix(const Camera& camera) const {
    const Object& eye = camera.object();
    const Vec2 metres = Vec2(object().lossyScale()) * metresPerUnit;
    // The camera's rotation is used, not the direction to it, so the panel stays parallel to the
    // view plane even at the edge of the picture.
    Mat4 m = glm::mat4_cast(eye.rotation());
    m[3] = Vec4(object().position(), 1);
    // Read right to left: the panel is first centred on the origin in canvas units, then scaled to
    // metres, then turned and placed. Scaling first would make the centring offset metres instead
    // of units.
    return glm::scale(m, Vec3(metres, 1)) * glm::translate(Mat4(1.0f), Vec3(-size * 0.5f, 0));
}

void Image::setFillAmount(float f) {
    fill_ = std::clamp(f, 0.0f, 1.0f);
}

// Appends without checking the operation; a wrong name shows up only in the log when the button is
// clicked.
void Button::addCall(Component& target, const std::string& operation) {
    ClickAction a;
    a.target = Handle<Component>(&target);
    a.operation = operation;
    onClick.push_back(a);
}

void Button::addCall(Component& target, const std::string& operation, int argument) {
    addCall(target, operation);
    // Tells an argument of 0 apart from no argument, for which click() passes a null pointer.
    onClick.back().hasArgument = true;
    onClick.back().argument = argument;
}

// The operation stays empty, which click() reads as nothing more to call after the object is
// switched.
void Button::addSetActive(Object& target, bool active) {
    ClickAction a;
    a.setActiveTarget = Handle<Object>(&target);
    a.setActiveValue = active;
    onClick.push_back(a);
}

void Button::click() {
    // Copy: an action may rewire this very button.
    const std::vector<ClickAction> actions = onClick;
    for (const ClickAction& a : actions) {
        if (a.setActiveTarget) a.setActiveTarget->setActive(a.setActiveValue);
        if (a.operation.empty()) continue;
        Component* target = a.target.get();
        // A target that no longer exists is logged the same way as an unknown operation.
        if (!target || !invokeOperation(*target, a.operation, a.hasArgument ? &a.argument : nullptr))
            object().engine().log.error("button " + object().name + ": no operation " + a.operation);
    }
}

// ---------------------------------------------------------------- layout and hit testing

ScreenRect UiSystem::screenRect(const Object& widget) const {
    float pixelsPerUnit = 1;
    return layout(widget, pixelsPerUnit);
}

// The canvas sets the units: pixels on the screen, its own units in the world.
ScreenRect UiSystem::layout(const Object& widget, float& pixelsPerUnit) const {
    const int w = engine_.input.screenWidth(), h = engine_.input.screenHeight();
    const Canvas* canvas = widget.get<Canvas>();
    // Has to come before the next test, which would give any canvas the whole screen.
    if (canvas && canvas->inWorld()) {
        pixelsPerUnit = 1;
        return {0, 0, canvas->size.x, canvas->size.y};
    }
    // An object with no parent and no canvas also gets the whole screen, which ends the recursion.
    if (canvas || !widget.parent()) {
        pixelsPerUnit = Canvas::scaleFactor(w, h);
        return {0, 0, float(w), float(h)};
    }
    // The call also fills pixelsPerUnit from the root, so the scale may only be read after it.
    const ScreenRect parent = layout(*widget.parent(), pixelsPerUnit);
    const float s = pixelsPerUnit;
    // An enabled grid decides the cell alone; the child's own RectTransform is not consulted.
    if (const GridLayout* grid = widget.parent()->get<GridLayout>(); grid && grid->enabled())
        return grid->cellOf(widget, parent, s);
    const RectTransform* rt = widget.get<RectTransform>();
    if (!rt) return parent;
    const Vec2 pMin{parent.x, parent.y}, pSize{parent.width, parent.height};
    // On a 1920 x 1080 parent at scale 1.5, the default centre anchors meet at (960, 540), a
    // sizeDelta of 100 gives 150 pixels, and the lower left corner lands at (885, 465). With
    // anchors 0 to 1 the size starts from the parent's, so a sizeDelta.x of -20 gives 1920 - 30 =
    // 1890.
    const Vec2 aMin = pMin + rt->anchorMin * pSize, aMax = pMin + rt->anchorMax * pSize;
    const Vec2 size = (aMax - aMin) + rt->sizeDelta * s;
    const Vec2 pivotPos = aMin + (aMax - aMin) * rt->pivot + rt->anchoredPosition * s;
    const Vec2 min = pivotPos - size * rt->pivot;
    return {min.x, min.y, size.x, size.y};
}

// Parents go in before their children, matching the drawing order. An inactive node ends its whole
// branch, while a disabled graphic leaves out only itself.
void UiSystem::collectTargets(Object& node) const {
    if (!node.activeInHierarchy()) return;
    if (auto* g = node.get<Graphic>(); g && g->enabled() && g->raycastTarget) targets_.push_back(&node);
    for (Object* c : node.children())
        collectTargets(*c);
}

void UiSystem::liveCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (Canvas* c : engine_.live<Canvas>()) {
        if (!c->isActiveAndEnabled()) continue;
        // The search starts at the parent because from the object itself it would find this very
        // canvas.
        const Object* parent = c->object().parent();
        if (!parent || !parent->getInParent<Canvas>()) out.push_back(c); // nested ones go with their tree
    }
    // Stable, so canvases with equal sortOrder keep their order in the live list.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
}

Object* UiSystem::hitTest(Vec2 p) const {
    liveCanvases(canvases_);
    targets_.clear(); // draw order: later is on top
    for (Canvas* c : canvases_)
        if (!c->inWorld()) collectTargets(c->object());
    // Walks backwards, so the first match is the topmost. Only the widget's own rectangle counts:
    // a child reaching outside its parent can still be hit there.
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it)
        if (screenRect(**it).contains(p)) return *it;
    return nullptr;
}

namespace {
// The button a press on `hit` belongs to: on the widget or an ancestor.
Button* owningButton(Object* hit) {
    return hit ? hit->getInParent<Button>() : nullptr;
}

enum class PointerCall { Down, Drag, Up };

void callPointer(Object& o, const PointerEvent& e, PointerCall call) {
    for (Behaviour* b : o.getAll<Behaviour>()) {
        if (!b->isActiveAndEnabled()) continue;
        switch (call) {
        case PointerCall::Down:
            b->onPointerDown(e);
            break;
        case PointerCall::Drag:
            b->onPointerDrag(e);
            break;
        case PointerCall::Up:
            b->onPointerUp(e);
            break;
        }
    }
}

// A collider's press goes to its own object; a widget's to the nearest of it and its ancestors
// that has behaviours (a button's label passes its press to the button).
void sendPointer(Object* hit, bool onCollider, const PointerEvent& e, PointerCall call) {
    if (onCollider) return callPointer(*hit, e, call);
    for (Object* o = hit; o; o = o->parent())
        if (!o->getAll<Behaviour>().empty()) return callPointer(*o, e, call);
}
} // namespace

void UiSystem::processEvents() {
    std::vector<Handle<Object>> taps;
    // Swapped out first, so a tap queued by a handler during this loop waits for the next event
    // step.
    taps.swap(queuedTaps_);
    for (auto& h : taps) {
        Object* o = h.get();
        if (!o) continue;
        if (!o->activeInHierarchy())
            engine_.log.info("click " + o->name + ": hidden, took nothing");
        else if (!tap(*o))
            engine_.log.info("click " + o->name + ": disabled or covered, took nothing");
    }
    for (const Touch& t : engine_.input.touches()) {
        if (t.phase == TouchPhase::Began)
            beginPress(t);
        else if (t.phase == TouchPhase::Moved)
            dragPress(t);
        else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled)
            endPress(t);
    }
}

void UiSystem::beginPress(const Touch& t) {
    Object* hit = hitTest(t.position);
    const bool onCollider = !hit;
    // Asked only when no widget was hit, so the UI covers the colliders behind it.
    if (onCollider) hit = engine_.pointerTarget(t.position);
    if (!hit) return;
    presses_.push_back({t.fingerId, Handle<Object>(hit), onCollider, t.position});
    // A disabled button does not take the pressed look, but the press is still recorded and its
    // behaviours still get the calls.
    if (Button* b = onCollider ? nullptr : owningButton(hit); b && b->enabled()) b->pressed = true;
    sendPointer(hit, onCollider, {t.fingerId, t.position, {0, 0}}, PointerCall::Down);
}

void UiSystem::dragPress(const Touch& t) {
    for (Press& p : presses_) {
        if (p.touchId != t.fingerId) continue;
        const Vec2 delta = t.position - p.lastPosition;
        // Updated even when nothing is sent, so each delta covers just the movement since the
        // previous one.
        p.lastPosition = t.position;
        if (Object* o = p.target.get(); o && delta != Vec2(0, 0))
            sendPointer(o, p.onCollider, {t.fingerId, t.position, delta}, PointerCall::Drag);
        return;
    }
}

void UiSystem::endPress(const Touch& t) {
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [&](const Press& p) { return p.touchId == t.fingerId; });
    if (it == presses_.end()) return;
    // Copied and removed before any handler runs, so the press is finished even if its target is
    // gone.
    const Press press = *it;
    presses_.erase(it);
    Object* pressedOn = press.target.get();
    if (!pressedOn) return;
    const PointerEvent e{t.fingerId, t.position, t.position - press.lastPosition};
    if (press.onCollider) return sendPointer(pressedOn, true, e, PointerCall::Up);
    Button* b = owningButton(pressedOn);
    // Cleared for a cancelled touch too, or the button would keep its pressed look.
    if (b) b->pressed = false;
    // Sent before the click conditions are tested, so a handler that disables the button here
    // prevents the click.
    sendPointer(pressedOn, false, e, PointerCall::Up);
    // A click is a release over the button that was pressed, while it still takes presses.
    if (t.phase == TouchPhase::Ended && b && b->isActiveAndEnabled() &&
        owningButton(hitTest(t.position)) == b)
        b->click();
}

// Goes through the hit test like a real touch, so whatever is topmost at the centre gets the
// calls. No press is recorded and the button's pressed look is not set. A false result can still
// follow a delivered down and up, when no enabled button owns the hit.
bool UiSystem::tap(Object& widget) {
    if (!widget.activeInHierarchy()) return false;
    const Vec2 centre = screenRect(widget).center();
    Object* hit = hitTest(centre);
    if (!hit) return false;
    const PointerEvent e{0, centre, {0, 0}};
    sendPointer(hit, false, e, PointerCall::Down);
    sendPointer(hit, false, e, PointerCall::Up);
    Button* b = owningButton(hit);
    if (!b || !b->isActiveAndEnabled()) return false;
    b->click();
    return true;
}

} // namespace qt
