#include "platform/core/ui.h"

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/inspector.h"

#include <algorithm>

namespace qt {

float Canvas::scaleFactor(int screenWidth, int screenHeight) {
    // Matched to the shorter side: 720 reference units span it.
    const float shorter = float(std::min(screenWidth, screenHeight));
    return shorter / std::min(kReferenceWidth, kReferenceHeight);
}

void Image::setFillAmount(float f) {
    fill_ = std::clamp(f, 0.0f, 1.0f);
}

void Button::addCall(Component& target, const std::string& operation) {
    ClickAction a;
    a.target = Handle<Component>(&target);
    a.operation = operation;
    onClick.push_back(a);
}

void Button::addCall(Component& target, const std::string& operation, int argument) {
    addCall(target, operation);
    onClick.back().hasArgument = true;
    onClick.back().argument = argument;
}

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
        if (!target || !invokeOperation(*target, a.operation, a.hasArgument ? &a.argument : nullptr))
            object().engine().log.error("button " + object().name + ": no operation " + a.operation);
    }
}

// ---------------------------------------------------------------- layout and hit testing

ScreenRect UiSystem::screenRect(const Object& widget) const {
    const int w = engine_.input.screenWidth(), h = engine_.input.screenHeight();
    if (widget.get<Canvas>() || !widget.parent()) return {0, 0, float(w), float(h)};
    const ScreenRect parent = screenRect(*widget.parent());
    const RectTransform* rt = widget.get<RectTransform>();
    if (!rt) return parent;
    const float s = Canvas::scaleFactor(w, h);
    const Vec2 pMin{parent.x, parent.y}, pSize{parent.width, parent.height};
    const Vec2 aMin = pMin + rt->anchorMin * pSize, aMax = pMin + rt->anchorMax * pSize;
    const Vec2 size = (aMax - aMin) + rt->sizeDelta * s;
    const Vec2 pivotPos = aMin + (aMax - aMin) * rt->pivot + rt->anchoredPosition * s;
    const Vec2 min = pivotPos - size * rt->pivot;
    return {min.x, min.y, size.x, size.y};
}

void UiSystem::collectTargets(Object& node, std::vector<Object*>& out) const {
    if (!node.activeInHierarchy()) return;
    if (auto* g = node.get<Graphic>(); g && g->enabled() && g->raycastTarget) out.push_back(&node);
    for (Object* c : node.children())
        collectTargets(*c, out);
}

Object* UiSystem::hitTest(Vec2 p) const {
    std::vector<Canvas*> canvases = engine_.findAll<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<Object*> targets; // draw order: later is on top
    for (Canvas* c : canvases)
        if (c->enabled()) collectTargets(c->object(), targets);
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (screenRect(**it).contains(p)) return *it;
    return nullptr;
}

namespace {
// The button a press on `hit` belongs to: on the widget or an ancestor.
Button* owningButton(Object* hit) {
    return hit ? hit->getInParent<Button>() : nullptr;
}

void sendPointer(Object* hit, const PointerEvent& e, bool down) {
    for (Object* o = hit; o; o = o->parent()) {
        auto behaviours = o->getAll<Behaviour>();
        if (behaviours.empty()) continue;
        for (Behaviour* b : behaviours)
            if (b->isActiveAndEnabled()) down ? b->onPointerDown(e) : b->onPointerUp(e);
        return;
    }
}
} // namespace

void UiSystem::processEvents() {
    std::vector<Handle<Object>> taps;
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
        const PointerEvent e{t.fingerId, t.position};
        if (t.phase == TouchPhase::Began) {
            Object* hit = hitTest(t.position);
            if (!hit) continue;
            pressedByTouch_.emplace_back(t.fingerId, Handle<Object>(hit));
            if (Button* b = owningButton(hit); b && b->enabled()) b->pressed = true;
            sendPointer(hit, e, true);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) {
            auto it = std::find_if(pressedByTouch_.begin(), pressedByTouch_.end(),
                                   [&](auto& p) { return p.first == t.fingerId; });
            if (it == pressedByTouch_.end()) continue;
            Object* pressedOn = it->second.get();
            pressedByTouch_.erase(it);
            if (!pressedOn) continue;
            Button* b = owningButton(pressedOn);
            if (b) b->pressed = false;
            sendPointer(pressedOn, e, false);
            // A click is a release over the button that was pressed, while it still takes presses.
            if (t.phase == TouchPhase::Ended && b && b->isActiveAndEnabled() &&
                owningButton(hitTest(t.position)) == b)
                b->click();
        }
    }
}

bool UiSystem::tap(Object& widget) {
    if (!widget.activeInHierarchy()) return false;
    const Vec2 centre = screenRect(widget).center();
    Object* hit = hitTest(centre);
    if (!hit) return false;
    const PointerEvent e{0, centre};
    sendPointer(hit, e, true);
    sendPointer(hit, e, false);
    Button* b = owningButton(hit);
    if (!b || !b->isActiveAndEnabled()) return false;
    b->click();
    return true;
}

} // namespace qt
