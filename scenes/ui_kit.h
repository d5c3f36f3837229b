#pragma once
// Building blocks for the scenes' widgets. Positions and sizes are reference units of the
// 1280 x 720 canvas (matched to the shorter side), so anything anchored to a screen edge or
// corner keeps its place from 4:3 (960 units wide) to 21:9 (1680 units wide).

#include "platform/core/object.h"
#include "platform/core/ui.h"
#include "platform/core/ui_gradient.h"
#include "platform/core/ui_grid.h"

#include <string>

namespace qt::scene {

struct Place {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};
};

// A fixed-size rectangle held at one point of the parent (0..1 each way, origin bottom left).
Place at(Vec2 anchor, Vec2 position, Vec2 size);
// The parent's whole rectangle.
Place fill();

namespace colour {
inline constexpr Vec4 dimmer{0, 0, 0, 0.62f};
inline constexpr Vec4 window{0.11f, 0.13f, 0.12f, 0.96f};
inline constexpr Vec4 control{0.22f, 0.42f, 0.30f, 1};
inline constexpr Vec4 warning{0.78f, 0.16f, 0.10f, 1};
inline constexpr Vec4 text{0.96f, 0.94f, 0.86f, 1};
inline constexpr Vec4 titleGold{1.0f, 0.85f, 0.32f, 1};
inline constexpr Vec4 titleEmber{0.93f, 0.40f, 0.12f, 1};
} // namespace colour

Object* canvas(Engine& e, const std::string& name, int sortOrder);
// An empty laid-out object that takes no taps.
Object* group(Engine& e, Object& parent, const std::string& name, const Place& place);
Image* image(Engine& e, Object& parent, const std::string& name, const Place& place, Vec4 colour,
             bool takesTaps = true);
Text* label(Engine& e, Object& parent, const std::string& name, const Place& place, const std::string& text,
            float fontSize, Text::Align align = Text::Align::Center);
// An image with a button and a caption child; pressed, it darkens.
Button* button(Engine& e, Object& parent, const std::string& name, const Place& place,
               const std::string& caption, Vec4 colour = colour::control);
// Colours `graphic` with two colours at `angle` degrees (0: `from` on the left, `to` on the
// right); its own colour turns white so the gradient shows as given.
Gradient* gradient(Graphic& graphic, Vec4 from, Vec4 to, float angle);
// An empty laid-out object whose children share it in a grid of `count` cells per row
// (Columns) or per column (Rows), `spacing` reference units apart.
GridLayout* grid(Engine& e, Object& parent, const std::string& name, const Place& place,
                 GridLayout::Constraint constraint, int count, Vec2 spacing);
// A full-screen dimmer with a centred window of `size`; returns the window.
Object* modal(Engine& e, Object& parent, const std::string& name, Vec2 size);

} // namespace qt::scene
