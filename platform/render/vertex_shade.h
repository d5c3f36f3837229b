#pragma once
// The colour each vertex of a widget takes: the graphic's colour (with its button's tint) times
// the widget's gradient, if it has one, at that vertex over the area the gradient spans.

#include "platform/core/math.h"
#include "platform/core/ui.h"
#include "platform/render/sprite_batch.h"

namespace qt {

class GradientEffect;

// A turn about `pivot` on screen, counter-clockwise by `radians`.
struct ScreenTurn {
    Vec2 pivot;
    float radians = 0;
    Vec2 apply(Vec2 p) const;
};

struct VertexShade {
    Vec4 color{1, 1, 1, 1};
    const GradientEffect* gradient = nullptr;
    ScreenRect over; // what the gradient spans: the widget's rectangle, or a text's lines

    Vec4 at(Vec2 p) const;
    // A vertex at `p`, shaded there and drawn where `turn` (if any) takes it.
    SpriteVertex vertex(Vec2 p, Vec2 uv, const ScreenTurn* turn = nullptr) const;
    // A rectangle (pixels, origin bottom left; uv0 the texture's top left), each corner shaded,
    // turned when `turn` is given. Four corner colours get a centre vertex, so the middle shows
    // their mean rather than the mean of one diagonal.
    void rect(SpriteBatch& batch, float x, float y, float w, float h, Vec2 uv0, Vec2 uv1,
              const ScreenTurn* turn = nullptr) const;
};

} // namespace qt
