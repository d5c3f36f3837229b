#include "platform/ads/overlay.h"

#include "platform/core/engine.h"
#include "platform/core/inspector.h"
#include "platform/core/operations.h"

#include <cmath>
#include <string>

namespace qt::ads {

void AdStandIn::update() {
    // Ticks first, so a change made by the tick or by its event handlers is on screen in the same
    // frame.
    tickStandIn();
    refresh();
}

void AdStandIn::refresh() {
    const bool showing = isShowingVideo();
    if (overlay && overlay->activeSelf() != showing) overlay->setActive(showing);
    if (!showing) {
        // -1 marks that no countdown is shown, so the next video writes its text afresh.
        shownSeconds_ = -1;
        return;
    }
    // Rounds up: 9.2 seconds left reads 10, and 1 stays until the time is up.
    const int left = int(std::ceil(videoSecondsLeft()));
    // The text is touched only when the whole second changes, not every frame.
    if (left == shownSeconds_ || !countdown) return;
    shownSeconds_ = left;
    countdown->text = "Reward in " + std::to_string(left) + " s";
}

void AdStandIn::inspect(Inspector& in) {
    in.field("overlay", overlay);
    in.field("countdown", countdown);
    // What this engine's SDK was told (a copy: `set` never rewrites it).
    SdkRecord record = sdk.record;
    in.field("appId", record.appId);
    in.field("initialisations", record.initialisations);
    in.field("adUnitId", record.lastAdUnitId);
    in.field("placements", record.lastPlacements);
}

void AdStandIn::close() {
    closeShowingVideo();
}

std::span<const Operation> AdStandIn::operations() const {
    static constexpr Operation kOperations[] = {
        operation<&AdStandIn::close>("close"),
    };
    return kOperations;
}

namespace {

// Anchors 0 to 1 with zero size fill the parent; equal anchors make `size` the actual size around
// that point.
RectTransform* rect(Object& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
    auto* r = o.add<RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

Text* label(Engine& e, Object& parent, const char* name, const std::string& text, float size) {
    Object* o = e.createObject(name, &parent);
    rect(*o, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* t = o->add<Text>();
    t->text = text;
    t->fontSize = size;
    // The label fills its parent, so it must let taps through: the "X" would otherwise cover the
    // close button.
    t->raycastTarget = false;
    return t;
}

} // namespace

Object* buildOverlay(Engine& e) {
    Object* root = e.createObject("RewardedVideoStandIn");
    // Has to survive scene loads, since the loaded video and the event subscriptions live on this
    // object.
    e.dontDestroyOnLoad(root);
    rect(*root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    root->add<Canvas>()->sortOrder = 1000; // over every game canvas

    Object* overlay = e.createObject("AdOverlay", root);
    rect(*overlay, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    overlay->add<Image>()->color = {0.03f, 0.03f, 0.06f, 0.97f}; // takes every tap while shown

    Object* title = e.createObject("AdTitle", overlay);
    rect(*title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 90}, {900, 80});
    label(e, *title, "AdTitleText", "Rewarded video", 44);

    Object* count = e.createObject("AdCountdown", overlay);
    rect(*count, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {900, 80});
    Text* countText = label(e, *count, "AdCountdownText", "", 56);

    Object* close = e.createObject("AdCloseButton", overlay);
    rect(*close, {1, 1}, {1, 1}, {-70, -70}, {96, 96});
    close->add<Image>()->color = {0.25f, 0.25f, 0.3f, 1};
    label(e, *close, "AdCloseText", "X", 48);

    // Sits on the root and not on the overlay, because it must keep updating while the overlay is
    // hidden; pending loads are answered from its update.
    auto* standIn = root->add<AdStandIn>();
    standIn->overlay = Handle<Object>(overlay);
    standIn->countdown = Handle<Text>(countText);
    // Bound by name, so it has to match the entry in operations().
    close->add<Button>()->addCall(*standIn, "close");
    overlay->setActive(false);
    return root;
}

} // namespace qt::ads
