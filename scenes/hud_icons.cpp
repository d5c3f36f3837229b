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

// White with the alpha the shape gives; y in [-1, 1] up, x in the same units across a texture
// `aspect` times as wide as it is tall.
std::shared_ptr<const Texture> draw(const char* name, const std::function<float(float, float)>& distance,
                                    float aspect = 1) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->height = kSize;
    t->width = int(std::lround(kSize * aspect));
    t->rgba.resize(std::size_t(t->width) * kSize * 4);
    const float half = kSize * 0.5f, halfWidth = t->width * 0.5f;
    for (int row = 0; row < kSize; ++row)
        for (int col = 0; col < t->width; ++col) {
            const float x = (col + 0.5f - halfWidth) / half, y = (half - row - 0.5f) / half;
            const float a = coverage(distance(x, y) * half);
            std::uint8_t* p = &t->rgba[(std::size_t(row) * t->width + col) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = std::uint8_t(std::lround(a * 255));
        }
    return t;
}

// Signed distance to an axis-aligned box of half size (hx, hy) about (cx, cy).
float box(float x, float y, float cx, float cy, float hx, float hy) {
    const float dx = std::fabs(x - cx) - hx, dy = std::fabs(y - cy) - hy;
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f);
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

std::shared_ptr<const Texture> speakerIcon() {
    // A box and a flared cone, with two sound arcs in front of it.
    static const auto icon = draw("speaker", [](float x, float y) {
        const float body = box(x, y, -0.58f, 0, 0.16f, 0.24f);
        const float coneHalf = 0.24f + (x + 0.42f) * 1.1f; // widens to the right
        const float cone = std::max({box(x, y, -0.2f, 0, 0.22f, 0.62f), std::fabs(y) - coneHalf});
        auto arc = [&](float radius) {
            const float ring = std::fabs(std::hypot(x + 0.1f, y) - radius) - 0.07f;
            return std::max(ring, 0.25f - x + std::fabs(y) * 0.35f); // only the part in front
        };
        return std::min({body, cone, arc(0.45f), arc(0.75f)});
    });
    return icon;
}

std::shared_ptr<const Texture> spinnerIcon() {
    // Three quarters of a ring, open at the top right, so its turning shows.
    static const auto icon = draw("spinner", [](float x, float y) {
        const float ring = std::fabs(std::hypot(x, y) - 0.78f) - 0.14f;
        const float gap = std::min(x, y); // positive only in the top right quarter
        return std::max(ring, gap);
    });
    return icon;
}

std::shared_ptr<const Texture> pendulumIcon() {
    // A cord from the top edge to a round weight at the bottom, in a texture a quarter as wide.
    static const auto icon = draw(
        "pendulum",
        [](float x, float y) {
            const float cord = box(x, y, 0, 0.25f, 0.03f, 0.75f);
            const float bob = std::hypot(x, y + 0.78f) - 0.22f;
            return std::min(cord, bob);
        },
        0.25f);
    return icon;
}

std::shared_ptr<const Texture> markIcon() {
    // The tip at the bottom centre, the flat side at the top.
    static const auto icon = draw("mark", [](float x, float y) {
        const float sides = (std::fabs(x) * 0.894f - (y + 0.9f) * 0.447f); // edges rising at 2:1 from the tip
        return std::max(sides, y - 0.8f);
    });
    return icon;
}

} // namespace qt::scene
