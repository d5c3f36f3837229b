/*
 * Turns a widget's rectangle into shaded vertices for the sprite batch. For each corner, rect asks
 * vertex for a position, moved by the turn if there is one, and for a colour, multiplied by the
 * gradient if there is one. Without either, the whole rectangle goes out in one batch call.
 */
#include "platform/render/vertex_shade.h"

#include "platform/core/ui_gradient.h"

#include <cmath>

namespace qt {

Vec2 ScreenTurn::apply(Vec2 p) const {
    const float c = std::cos(radians), s = std::sin(radians);
    const Vec2 d = p - pivot;
    return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
}

Vec4 VertexShade::at(Vec2 p) const {
    return gradient ? color * gradient->colorAt(over, p) : color;
}

// The colour is sampled at the unturned point, so a gradient turns with the widget instead of
// staying fixed on screen.
SpriteVertex VertexShade::vertex(Vec2 p, Vec2 uv, const ScreenTurn* turn) const {
    const Vec2 drawn = turn ? turn->apply(p) : p;
    return {{drawn.x, drawn.y, 0}, uv, at(p)};
}

void VertexShade::rect(SpriteBatch& batch, float x, float y, float w, float h, Vec2 uv0, Vec2 uv1,
                       const ScreenTurn* turn) const {
    if (!gradient && !turn) {
        batch.rect(x, y, w, h, uv0, uv1, color);
        return;
    }
    // y grows upward but v grows downward, so the bottom corners take uv1.y.
    const SpriteVertex bl = vertex({x, y}, {uv0.x, uv1.y}, turn),
                       br = vertex({x + w, y}, {uv1.x, uv1.y}, turn),
                       tr = vertex({x + w, y + h}, {uv1.x, uv0.y}, turn),
                       tl = vertex({x, y + h}, {uv0.x, uv0.y}, turn);
    if (!gradient || gradient->linear()) {
        batch.triangle(bl, br, tr);
        batch.triangle(bl, tr, tl);
        return;
    }
    const SpriteVertex c = vertex({x + w * 0.5f, y + h * 0.5f}, (uv0 + uv1) * 0.5f, turn);
    batch.triangle(c, bl, br);
    batch.triangle(c, br, tr);
    batch.triangle(c, tr, tl);
    batch.triangle(c, tl, bl);
}

} // namespace qt
