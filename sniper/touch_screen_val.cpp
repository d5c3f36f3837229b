/*
 * Turns touches inside one screen rectangle into a drag vector and draws the background and knob
 * images there. Draw places the rectangle from its anchor and the screen size, and OnDragDirection
 * tests fingers against the latest placement. The two share the knob position and the pressed
 * flag: the drag pass sets both, and the draw pass shows them and clears the flag when a finger
 * lifts.
 */
#include "sniper/touch_screen_val.h"

#include "platform/core/engine.h"
#include "platform/core/gui.h"
#include "platform/core/input.h"
#include "platform/core/inspector.h"

#include <algorithm>
#include <string>

namespace qt {

void TouchScreenVal::computeArea(int w, int h) {
    const float halfW = float(w / 2), halfH = float(h / 2);
    const PixelRect& b = ButtonArea;
    const float centredX = b.x + halfW - b.width * 0.5f, middleY = b.y + halfH - b.height * 0.5f;
    // The button's far edge sits on the screen edge before the offset is added, so a negative
    // offset moves it inward: w = 1000, width = 200 and b.x = -20 give x = 780.
    const float rightX = float(w) - b.width + b.x, bottomY = float(h) - b.height + b.y;
    float x = AreaTouch.x, y = AreaTouch.y;
    switch (Position) {
    case TouchPosition::Top:
        x = centredX, y = b.y;
        break;
    case TouchPosition::Middle:
        x = centredX, y = middleY;
        break;
    case TouchPosition::Bottom:
        x = centredX, y = bottomY;
        break;
    case TouchPosition::TopLeft:
        x = b.x, y = b.y;
        break;
    case TouchPosition::TopRight:
        x = rightX, y = b.y;
        break;
    case TouchPosition::MiddleLeft:
        x = b.x, y = middleY;
        break;
    case TouchPosition::MiddleRight:
        x = rightX, y = middleY;
        break;
    case TouchPosition::BottomLeft:
        x = b.x, y = bottomY;
        break;
    case TouchPosition::BottomRight:
        x = rightX, y = bottomY;
        break;
    }
    AreaTouch = {x, y, b.width, b.height};
    buttonPositionInitial = AreaTouch.center();
}

Vec2 TouchScreenVal::OnDragDirection(const Input& input, bool fixdrag) {
    buttonPosition = buttonPositionInitial;
    Vec2 result{0, 0};
    const float H = float(input.screenHeight());
    for (const Touch& t : input.touches()) {
        // Touches measure y up from the bottom and the area measures it down from the top: at
        // height 600, a touch at 100 becomes 500.
        const Vec2 p{t.position.x, H - t.position.y};
        if (!AreaTouch.contains(p) || isIgnored(t.fingerId)) continue;
        if (t.phase == TouchPhase::Began) {
            controllerPositionNext = controllerPositionTemp = p;
        } else {
            controllerPositionNext = p;
            result = controllerPositionNext - controllerPositionTemp;
            // Without fixdrag the result is the whole offset from where the finger landed. With it
            // the reference closes half the gap per call, so a finger that moves 8 pixels and
            // stops yields 8, 4, 2.
            if (fixdrag) controllerPositionTemp += (controllerPositionNext - controllerPositionTemp) * 0.5f;
        }
        buttonPosition = p;
        IsPressed = true;
    }
    return result;
}

bool TouchScreenVal::isIgnored(int fingerId) const {
    return std::find(ignoredTouches.begin(), ignoredTouches.end(), fingerId) != ignoredTouches.end();
}

void TouchScreenVal::Draw(const Input& input, float frameTime) {
    // Has to follow the drag pass, which marks a finger as pressed even in its ending phase.
    for (const Touch& t : input.touches())
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) IsPressed = false;
    computeArea(input.screenWidth(), input.screenHeight());
    buttonPositionInitial += (AreaTouch.center() - buttonPositionInitial) * std::min(1.0f, 3 * frameTime);
    Gui& gui = engine().gui;
    if (ImgBG) gui.drawTexture({AreaTouch.x, AreaTouch.y, AreaTouch.width, AreaTouch.height}, ImgBG);
    if (ImgButton) {
        const float side = AreaTouch.width * 0.5f * (IsPressed ? 1.5f : 1.0f);
        gui.drawTexture({buttonPosition.x - side / 2, buttonPosition.y - side / 2, side, side}, ImgButton);
    }
}

void TouchScreenVal::inspect(Inspector& in, const char* prefix) {
    const std::string p = prefix;
    Vec2 areaPos{AreaTouch.x, AreaTouch.y}, areaSize{AreaTouch.width, AreaTouch.height};
    int position = int(Position);
    in.field((p + ".Position").c_str(), position);
    // An out-of-range edit leaves the old anchor in place; the bound relies on BottomRight being
    // the last enumerator.
    if (position >= 0 && position <= int(TouchPosition::BottomRight)) Position = TouchPosition(position);
    in.field((p + ".AreaTouch.position").c_str(), areaPos);
    in.field((p + ".AreaTouch.size").c_str(), areaSize);
    in.field((p + ".controllerPositionTemp").c_str(), controllerPositionTemp);
    in.field((p + ".controllerPositionNext").c_str(), controllerPositionNext);
    in.field((p + ".IsPressed").c_str(), IsPressed);
    in.field((p + ".buttonPosition").c_str(), buttonPosition);
    in.field((p + ".buttonPositionInitial").c_str(), buttonPositionInitial);
    in.field((p + ".ignoredTouches").c_str(), ignoredTouches);
}

} // namespace qt
