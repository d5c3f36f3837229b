/*
 * Makes repeatable 2D noise from hashed lattice directions. A sample blends the four corners of
 * its cell, and the fractal and ridged sums stack such samples, with a higher frequency and
 * another seed per octave. Nothing is kept between calls, so threads may sample at once.
 */
#include "art/noise.h"

#include <cmath>

namespace qt::art {

// Coordinates become unsigned because the products overflow: unsigned values wrap, while signed
// overflow would be undefined.
static std::uint32_t hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = std::uint32_t(x) * 0x8da6b343u ^ std::uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

static float gradientDot(std::int32_t ix, std::int32_t iy, float dx, float dy, std::uint32_t seed) {
    const float angle = float(hash(ix, iy, seed) & 0xffffu) * (6.2831853f / 65536.0f);
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

static float fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

float gradientNoise(float x, float y, std::uint32_t seed) {
    // floor rather than a plain cast keeps offsets from going negative: x = -0.3 lies in cell -1
    // at offset 0.7.
    const float fx = std::floor(x), fy = std::floor(y);
    const auto ix = std::int32_t(fx), iy = std::int32_t(fy);
    const float dx = x - fx, dy = y - fy;
    const float n00 = gradientDot(ix, iy, dx, dy, seed);
    const float n10 = gradientDot(ix + 1, iy, dx - 1, dy, seed);
    const float n01 = gradientDot(ix, iy + 1, dx, dy - 1, seed);
    const float n11 = gradientDot(ix + 1, iy + 1, dx - 1, dy - 1, seed);
    const float u = fade(dx), v = fade(dy);
    const float a = n00 + (n10 - n00) * u, b = n01 + (n11 - n01) * u;
    // With unit gradients the blend peaks near 0.707, so the factor sqrt(2) stretches it to about
    // 1.
    return (a + (b - a) * v) * 1.41421356f;
}

float fractalNoise(float x, float y, int octaves, std::uint32_t seed, float gain) {
    float sum = 0, amplitude = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * gradientNoise(x, y, seed + std::uint32_t(i) * 101u);
        norm += amplitude;
        amplitude *= gain;
        x *= 2.03f;
        y *= 2.03f;
    }
    // Dividing by the summed amplitudes keeps the range the same for any octave count: three
    // octaves at gain 0.5 divide by 1.75.
    return norm > 0 ? sum / norm : 0.0f;
}

float ridgedNoise(float x, float y, int octaves, std::uint32_t seed) {
    float sum = 0, amplitude = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        const float r = 1.0f - std::fabs(gradientNoise(x, y, seed + std::uint32_t(i) * 131u));
        sum += amplitude * r * r;
        norm += amplitude;
        amplitude *= 0.5f;
        x *= 2.07f;
        y *= 2.07f;
    }
    return norm > 0 ? sum / norm : 0.0f;
}

} // namespace qt::art
