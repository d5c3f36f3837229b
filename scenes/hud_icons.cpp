#include "scenes/hud_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace qt::scene {

namespace {

constexpr int kSize = 96;

// Coverage in [0, 1] from a signed distance in pixels (negative inside): a one-pixel soft edge.
float coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// White with the alpha the shape gives; (x, y) in [-1, 1], y up.
std::shared_ptr<const Texture> draw(const char* name, const std::function<float(float, float)>& distance) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = t->height = kSize;
    t->rgba.resize(std::size_t(kSize) * kSize * 4);
    const float half = kSize * 0.5f;
    for (int row = 0; row < kSize; ++row)
        for (int col = 0; col < kSize; ++col) {
            const float x = (col + 0.5f - half) / half, y = (half - row - 0.5f) / half;
            const float a = coverage(distance(x, y) * half);
            std::uint8_t* p = &t->rgba[(std::size_t(row) * kSize + col) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = std::uint8_t(std::lround(a * 255));
        }
    return t;
}

} // namespace

std::shared_ptr<const Texture> heartIcon() {
    // Two round lobes over a diamond whose lower corner is the tip.
    static const auto icon = draw("heart", [](float x, float y) {
        const float lobes =
            std::min(std::hypot(x + 0.36f, y - 0.28f), std::hypot(x - 0.36f, y - 0.28f)) - 0.46f;
        const float diamond = (std::fabs(x) + std::fabs(y + 0.05f) - 0.86f) * 0.7071f;
        return std::min(lobes, diamond);
    });
    return icon;
}

std::shared_ptr<const Texture> discIcon() {
    static const auto icon = draw("disc", [](float x, float y) { return std::hypot(x, y) - 0.96f; });
    return icon;
}

} // namespace qt::scene
