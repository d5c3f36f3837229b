#pragma once
// One touch area on the screen and the drags inside it: a plain settings-and-state record owned by
// the input controller.

#include "platform/core/math.h"
#include "platform/core/texture.h"

#include <memory>
#include <vector>

namespace qt {

class Input;
class Inspector;

enum class TouchPosition {
    Top,
    Middle,
    Bottom,
    TopLeft,
    TopRight,
    MiddleLeft,
    MiddleRight,
    BottomLeft,
    BottomRight
};

// x, y, width, height in pixels.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

struct TouchScreenVal {
    TouchPosition Position = TouchPosition::Middle;
    PixelRect ButtonArea;              // offset and size relative to the anchor
    PixelRect AreaTouch;               // on screen, origin top left, y down
    Vec2 controllerPositionTemp{0, 0}; // the lagging drag position
    Vec2 controllerPositionNext{0, 0}; // the latest finger position
    std::shared_ptr<const Texture> ImgBG, ImgButton;
    bool IsPressed = false;
    Vec2 buttonPosition{0, 0};        // where the knob image is drawn
    Vec2 buttonPositionInitial{0, 0}; // centre of the area
    std::vector<int> ignoredTouches;  // fingers a control has claimed: they drag nothing here

    // Places AreaTouch from the anchor and ButtonArea on a screen of w x h pixels.
    void computeArea(int w, int h);
    // The drag of this frame inside the area (pixels, y down); with `fixdrag` it keeps easing out.
    Vec2 OnDragDirection(const Input& input, bool fixdrag);
    // GUI pass: marks releases, re-places the area and draws the images.
    void Draw(const Input& input, float frameTime);
    bool isIgnored(int fingerId) const;
    void inspect(Inspector& in, const char* prefix);
};

} // namespace qt
