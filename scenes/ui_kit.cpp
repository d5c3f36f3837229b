/*
 * Builds widgets as objects with a rectangle and, for most, one component on top. A Place from
 * at() or fill() goes through placed(), which copies it into a new RectTransform; image(), label()
 * and grid() then add their own component, and button() and modal() are composed from those.
 * Nothing is kept between calls, so the returned pointer is the caller's way to adjust a widget
 * afterwards.
 */
#include "scenes/ui_kit.h"

#include "platform/core/engine.h"

#include <algorithm>

namespace qt::scene {

// With both anchors on one point the size is absolute, and the central pivot makes `position` the
// offset of the rectangle's centre: position y 290 with height 56 spans 262 to 318 above the
// anchor.
Place at(Vec2 anchor, Vec2 position, Vec2 size) {
    return {anchor, anchor, {0.5f, 0.5f}, position, size};
}

// The anchors are the parent's opposite corners, so `size` is a difference from the parent's size
// and zero matches it exactly.
Place fill() {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
}

namespace {

Object* placed(Engine& e, Object* parent, const std::string& name, const Place& place) {
    Object* o = e.createObject(name, parent);
    auto* r = o->add<RectTransform>();
    r->anchorMin = place.anchorMin;
    r->anchorMax = place.anchorMax;
    r->pivot = place.pivot;
    r->anchoredPosition = place.position;
    r->sizeDelta = place.size;
    return o;
}

} // namespace

Object* canvas(Engine& e, const std::string& name, int sortOrder) {
    Object* o = e.createObject(name);
    o->add<Canvas>()->sortOrder = sortOrder;
    return o;
}

Object* group(Engine& e, Object& parent, const std::string& name, const Place& place) {
    return placed(e, &parent, name, place);
}

Image* image(Engine& e, Object& parent, const std::string& name, const Place& place, Vec4 colour,
             bool takesTaps) {
    auto* i = placed(e, &parent, name, place)->add<Image>();
    i->color = colour;
    i->raycastTarget = takesTaps;
    return i;
}

Text* label(Engine& e, Object& parent, const std::string& name, const Place& place, const std::string& text,
            float fontSize, Text::Align align) {
    auto* t = placed(e, &parent, name, place)->add<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = colour::text;
    // A caption lies over its button's face, so it must leave the tap to the face.
    t->raycastTarget = false;
    return t;
}

Button* button(Engine& e, Object& parent, const std::string& name, const Place& place,
               const std::string& caption, Vec4 colour) {
    Image* face = image(e, parent, name, place, colour);
    Object& o = face->object();
    // The caption's size follows the button's height up to a cap: 56 gives 23.5, while 100 would
    // give 42 and is held at 40. It reads `place.size`, so a stretched place with zero height
    // gives a font size of zero.
    label(e, o, name + "Caption", fill(), caption, std::min(place.size.y * 0.42f, 40.0f));
    auto* b = o.add<Button>();
    b->pressedColor = {0.7f, 0.7f, 0.7f, 1};
    return b;
}

Gradient* gradient(Graphic& graphic, Vec4 from, Vec4 to, float angle) {
    // The alpha is kept, so a translucent graphic keeps its opacity.
    graphic.color = {1, 1, 1, graphic.color.a};
    auto* g = graphic.object().add<Gradient>();
    g->color1 = from;
    g->color2 = to;
    g->angle = angle;
    return g;
}

GridLayout* grid(Engine& e, Object& parent, const std::string& name, const Place& place,
                 GridLayout::Constraint constraint, int count, Vec2 spacing) {
    auto* g = group(e, parent, name, place)->add<GridLayout>();
    g->constraint = constraint;
    g->count = count;
    g->spacing = spacing;
    return g;
}

Object* modal(Engine& e, Object& parent, const std::string& name, Vec2 size) {
    // The dimmer takes taps by image()'s default and is the window's parent, so a caller shows or
    // hides the whole modal through it.
    Object& dimmer = image(e, parent, name, fill(), colour::dimmer)->object();
    return &image(e, dimmer, name + "Window", at({0.5f, 0.5f}, {0, 0}, size), colour::window)->object();
}

} // namespace qt::scene
