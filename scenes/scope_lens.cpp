// The scope's lens: its texture is a square of coverage (a round glass, black in the corners),
// drawn black, that this layout sizes and centres, with black masks filling the screen beside and above it,
// so the lens stays round and the reticle's dots evenly spaced on any screen. The holdover marks below the
// centre are placed from the bullet's own drop, so they move as the scope steps.
#include "scenes/scope_lens.h"

#include "platform/core/engine.h"
#include "platform/core/game_time.h"
#include "platform/core/input.h"
#include "platform/core/inspector.h"
#include "platform/physics/physics.h"
#include "scenes/hud_icons.h"
#include "scenes/ui_kit.h"
#include "sniper/flight_path.h"
#include "sniper/range_finder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qt::scene {

namespace {

constexpr float kGlassShare = 0.47f;     // of the texture's side: the clear lens's radius
constexpr float kClearance = 8;          // reference units kept between the lens and a panel
constexpr float kSmallestRadius = 0.22f; // of the screen's height: the lens never shrinks below
constexpr float kCentreClear = 24;       // reference units below the centre before the first holdover mark
constexpr float kMarkSpacing = 20;       // reference units between two holdover marks at least: their labels
constexpr float kHoldoverRanges[] = {200, 300, 400, 500, 600, 700, 800};
constexpr float kReadoutDepth = 0.66f; // of the lens radius: the range readout's centre below the lens's
constexpr Vec2 kReadoutSize{150, 40};  // reference units
constexpr float kLabelHeight = 26;     // reference units, a holdover mark's range label

RectTransform& rectOf(Object& o) {
    return *o.get<RectTransform>();
}

// The distance from `p` to the nearest point of `r`.
float distanceTo(const ScreenRect& r, Vec2 p) {
    const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.width)});
    const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.height)});
    return std::hypot(dx, dy);
}

} // namespace

float ScopeLensLayout::fitRadius(const UiSystem& ui, int w, int h) const {
    const float pixelsPerUnit = Canvas::scaleFactor(w, h);
    const Vec2 centre{0.5f * float(w), 0.5f * float(h)};
    float radius = kGlassShare * float(h);
    for (const Handle<Object>& widget : avoid)
        if (const Object* o = widget.get(); o && o->activeInHierarchy())
            radius = std::min(radius, distanceTo(ui.screenRect(*o), centre) - kClearance * pixelsPerUnit);
    return std::max(radius, kSmallestRadius * float(h));
}

// Centre-anchored masks: left and right span the height, bottom and top the glass's width. Each
// reaches a unit under the glass and a unit past the screen's edge.
void ScopeLensLayout::placeMasks(float side, float unitsWide, float unitsHigh) {
    if (masks.size() != 4) return;
    const float beside = 0.5f * (unitsWide - side) + 2, above = 0.5f * (unitsHigh - side) + 2;
    const float inner = 0.5f * side - 1;
    const Vec2 sizes[4] = {{beside, unitsHigh + 2}, {beside, unitsHigh + 2}, {side, above}, {side, above}};
    const Vec2 places[4] = {{-inner - 0.5f * beside, 0},
                            {inner + 0.5f * beside, 0},
                            {0, -inner - 0.5f * above},
                            {0, inner + 0.5f * above}};
    for (size_t i = 0; i < 4; ++i)
        if (Object* m = masks[i].get()) {
            rectOf(*m).sizeDelta = sizes[i];
            rectOf(*m).anchoredPosition = places[i];
        }
}

// A mark shows where its drop falls inside the glass, clear of the mark above it and above the
// range readout (its label too).
void ScopeLensLayout::placeHoldovers(float pixelsPerUnit, int h) {
    const Camera* cam = view.get();
    if (!cam) return;
    const float focal = 0.5f * float(h) / std::tan(0.5f * cam->fieldOfView * kDeg2Rad);
    const float clear = kCentreClear * pixelsPerUnit, spacing = kMarkSpacing * pixelsPerUnit;
    float last = clear - spacing; // the first mark stays clear of the crosshair's centre
    const float deepest = kReadoutDepth * lensRadius - 0.5f * (kReadoutSize.y + kLabelHeight) * pixelsPerUnit;
    for (Holdover& hold : holdovers) {
        Object* mark = hold.mark.get();
        Object* label = hold.label.get();
        if (!mark || !label) continue;
        const float below = std::tan(hold.degrees * kDeg2Rad) * focal;
        const bool shown = below >= last + spacing && below < deepest;
        mark->setActive(shown);
        label->setActive(shown);
        if (!shown) continue;
        last = below;
        rectOf(*mark).anchoredPosition = {0, -below / pixelsPerUnit};
        rectOf(*label).anchoredPosition = {34, -below / pixelsPerUnit};
    }
}

void ScopeLensLayout::lateUpdate() {
    Engine& e = engine();
    const int w = e.input.screenWidth(), h = e.input.screenHeight();
    if (w <= 0 || h <= 0) return;
    const float pixelsPerUnit = Canvas::scaleFactor(w, h);
    lensRadius = fitRadius(e.ui(), w, h);
    const float side = lensRadius / kGlassShare / pixelsPerUnit;
    if (Object* g = glass.get()) rectOf(*g).sizeDelta = {side, side};
    placeMasks(side, float(w) / pixelsPerUnit, float(h) / pixelsPerUnit);
    placeHoldovers(pixelsPerUnit, h);
    if (Text* text = readout.get()) {
        rectOf(*text->object().parent()).anchoredPosition = {0, -kReadoutDepth * lensRadius / pixelsPerUnit};
        const RangeFinder* f = finder.get();
        char line[32] = "---- m";
        if (f && f->range >= 0) std::snprintf(line, sizeof line, "%d m", int(std::lround(f->range)));
        text->text = line;
    }
}

void ScopeLensLayout::inspect(Inspector& in) {
    in.field("glass", glass);
    in.field("view", view);
    in.field("finder", finder);
    in.field("readout", readout);
    in.field("lensRadius", lensRadius);
    std::vector<float> ranges, degrees;
    for (const Holdover& hold : holdovers)
        ranges.push_back(hold.range), degrees.push_back(hold.degrees);
    in.field("holdoverRanges", ranges);
    in.field("holdoverDegrees", degrees);
}

Object* buildScopeLens(Engine& e, Object& canvas, std::shared_ptr<const Texture> lensTexture, Camera& view,
                       RangeFinder& finder, float muzzleVelocity) {
    Object* lens = group(e, canvas, "ScopeLens", fill());
    auto* layout = lens->add<ScopeLensLayout>();
    Object* glass = group(e, *lens, "LensGlass", at({0.5f, 0.5f}, {0, 0}, {720, 720}));
    auto* glassImage = glass->add<RawImage>();
    glassImage->texture = std::move(lensTexture);
    glassImage->color = {0, 0, 0, 1}; // the texture's one channel is how much of that black covers
    glassImage->raycastTarget = false;
    layout->glass = glass;
    for (const char* name : {"LensMaskLeft", "LensMaskRight", "LensMaskBottom", "LensMaskTop"})
        layout->masks.emplace_back(
            &image(e, *lens, name, at({0.5f, 0.5f}, {0, 0}, {0, 0}), {0, 0, 0, 1}, false)->object());
    layout->view = &view;
    layout->finder = &finder;
    // On a dark plate: the readout stays legible over sky and sunlit grass alike.
    Object& plate =
        image(e, *lens, "RangeReadout", at({0.5f, 0.5f}, {0, -200}, kReadoutSize), {0, 0, 0, 0.5f}, false)
            ->object();
    layout->readout = label(e, plate, "RangeReadoutText", fill(), "---- m", 30);
    layout->readout->color = {0.98f, 0.86f, 0.35f, 1};
    const float step = e.time.fixedDeltaTime();
    for (const float range : kHoldoverRanges) {
        const std::string name = "Holdover" + std::to_string(int(range));
        Image* dot = image(e, *lens, name, at({0.5f, 0.5f}, {0, 0}, {9, 9}), {0, 0, 0, 0.95f}, false);
        dot->sprite = discIcon();
        Text* caption = label(e, *lens, name + "Label", at({0.5f, 0.5f}, {34, 0}, {52, kLabelHeight}),
                              std::to_string(int(range)), 18, Text::Align::Left);
        caption->color = {0, 0, 0, 0.9f};
        layout->holdovers.push_back({range, dropAngleAt(range, muzzleVelocity, physics::gravity(), step),
                                     &dot->object(), &caption->object()});
    }
    lens->setActive(false);
    return lens;
}

} // namespace qt::scene
