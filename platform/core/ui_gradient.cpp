/*
 * Colours a point from its place in a rectangle, either by projecting it onto an angled axis or by
 * blending four corners; an extent too small to divide by counts as the middle.
 */
#include "platform/core/ui_gradient.h"

#include <algorithm>
#include <cmath>

namespace qt {

Vec4 Gradient::colorAt(const ScreenRect& over, Vec2 p) const {
    const Vec2 direction{std::cos(angle * kDeg2Rad), std::sin(angle * kDeg2Rad)};
    // Half the rectangle's extent along the direction: its farthest corners lie at +-reach.
    const float reach =
        std::abs(over.width * direction.x) * 0.5f + std::abs(over.height * direction.y) * 0.5f;
    if (reach <= 1e-6f) return glm::mix(color1, color2, 0.5f);
    // At angle 0 on a 200-wide rectangle, reach is 100, so a point 50 right of centre gets t = 0.5
    // + 50 / 200 = 0.75.
    const float t = 0.5f + glm::dot(p - over.center(), direction) / (2 * reach);
    return glm::mix(color1, color2, std::clamp(t, 0.0f, 1.0f));
}

Vec4 CornerGradient::colorAt(const ScreenRect& over, Vec2 p) const {
    const float u = over.width > 1e-6f ? std::clamp((p.x - over.x) / over.width, 0.0f, 1.0f) : 0.5f;
    const float v = over.height > 1e-6f ? std::clamp((p.y - over.y) / over.height, 0.0f, 1.0f) : 0.5f;
    return glm::mix(glm::mix(bottomLeft, bottomRight, u), glm::mix(topLeft, topRight, u), v);
}

} // namespace qt
