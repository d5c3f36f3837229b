#pragma once
// Gradient effects on a widget's graphic: each vertex it draws takes the gradient's colour at
// its place, multiplied into the graphic's own colour. Images span their rectangle; a text spans
// its laid-out lines, so a title reads as one gradient across the line. The painter applies them
// while it emits vertices, so a gradient costs no extra draw call.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ui.h"

namespace qt {

class GradientEffect : public Component {
  public:
    // The colour at `p` (pixels) of a drawing that spans `over` (pixels); points outside take
    // the colour of the nearest edge.
    virtual Vec4 colorAt(const ScreenRect& over, Vec2 p) const = 0;
    // Linear in position, so a quad's two triangles show it exactly; otherwise the painter adds
    // a centre vertex to each quad.
    virtual bool linear() const = 0;
};

// Two colours along a direction `angle` degrees counter-clockwise from +x on screen: at 0,
// `color1` on the left and `color2` on the right; at 90, `color1` at the bottom. The two corners
// farthest along the direction take the pure colours, whatever the rectangle's proportions.
class Gradient : public GradientEffect {
    QT_COMPONENT(Gradient)
    Vec4 color1{1, 1, 1, 1};
    Vec4 color2{0, 0, 0, 1};
    float angle = 0; // degrees

    Vec4 colorAt(const ScreenRect& over, Vec2 p) const override;
    bool linear() const override { return true; }
};

// A colour at each corner, blended bilinearly between them.
class CornerGradient : public GradientEffect {
    QT_COMPONENT(CornerGradient)
    Vec4 topLeft{1, 1, 1, 1};
    Vec4 topRight{1, 1, 1, 1};
    Vec4 bottomRight{1, 1, 1, 1};
    Vec4 bottomLeft{1, 1, 1, 1};

    Vec4 colorAt(const ScreenRect& over, Vec2 p) const override;
    bool linear() const override { return false; }
};

} // namespace qt
