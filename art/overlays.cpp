#include "art/overlays.h"

#include "art/parallel.h"

#include <algorithm>
#include <cmath>

namespace qt::art {

namespace {

struct Rgba {
    float r, g, b, a;
};

Texture blank(const char* name, int width, int height, int channels) {
    Texture t;
    t.name = name;
    t.width = width;
    t.height = height;
    t.channels = channels;
    t.rgba.assign(size_t(width) * size_t(height) * size_t(channels), 0);
    t.mipmaps = false;
    return t;
}

std::uint8_t byte(float v) {
    return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

void put(Texture& t, int x, int y, Rgba c) {
    std::uint8_t* p = &t.rgba[(size_t(y) * size_t(t.width) + size_t(x)) * 4];
    p[0] = byte(c.r);
    p[1] = byte(c.g);
    p[2] = byte(c.b);
    p[3] = byte(c.a);
}

// Coverage of a line of half-width `w` at distance `d`, anti-aliased over one pixel.
float line(float d, float w) {
    return std::clamp(w + 0.5f - d, 0.0f, 1.0f);
}

} // namespace

Texture scopeLens(int width, int height) {
    Texture t = blank("ScopeLens", width, height, 1);
    const float cx = float(width) / 2, cy = float(height) / 2, radius = 0.47f * float(height);
    const float thin = std::max(1.0f, float(height) / 900.0f), thick = thin * 4;
    parallelFor(height, [&](int y) {
        for (int x = 0; x < width; ++x) {
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            const float r = std::sqrt(dx * dx + dy * dy) / radius;
            // The tube's edge: a soft dark rim inside the lens, solid black outside it.
            float black = std::clamp((r - 0.9f) / 0.1f, 0.0f, 1.0f);
            black = black * black;
            // Duplex reticle: thick posts from the rim, fine lines through the centre, mil dots.
            const float ax = std::fabs(dx), ay = std::fabs(dy);
            const float post = 0.45f * radius;
            float ink = line(ay, ax > post ? thick : thin) * (ax < radius ? 1.0f : 0.0f);
            ink = std::max(ink, line(ax, ay > post ? thick : thin) * (ay < radius ? 1.0f : 0.0f));
            // A dot reaches no further than its radius plus the pixel of anti-aliasing from its
            // line: farther rows and columns skip the distances. Below the centre the holdover
            // marks go, placed by the game for the scope step, so no dots are drawn there.
            const float dot = thin * 2.2f, reach = dot + 0.5f;
            for (int k = 1; k <= 4; ++k) {
                const float step = post * float(k) / 5.0f;
                if (ay < reach) ink = std::max(ink, line(std::hypot(ax - step, ay), dot));
                if (ax < reach && dy < 0) ink = std::max(ink, line(std::hypot(ax, ay - step), dot));
            }
            t.rgba[size_t(y) * size_t(width) + size_t(x)] = byte(std::max(black, ink * 0.95f));
        }
    });
    return t;
}

Texture crosshair(int size) {
    Texture t = blank("Crosshair", size, size, 4);
    const float c = float(size) / 2, gap = float(size) * 0.12f, arm = float(size) * 0.42f;
    const float w = std::max(1.0f, float(size) / 64.0f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = std::fabs(float(x) + 0.5f - c), dy = std::fabs(float(y) + 0.5f - c);
            auto mark = [&](float width) {
                const float horizontal = dx >= gap && dx <= arm ? line(dy, width) : 0.0f;
                const float vertical = dy >= gap && dy <= arm ? line(dx, width) : 0.0f;
                const float dot = line(std::hypot(dx, dy), width * 1.2f);
                return std::max({horizontal, vertical, dot});
            };
            const float white = mark(w), outline = mark(w + 1.5f);
            if (outline <= 0) continue;
            const float shade = white > 0 ? 1.0f : 0.1f;
            put(t, x, y, {shade, shade, shade, std::max(white, outline * 0.7f)});
        }
    return t;
}

} // namespace qt::art
