#pragma once
// Smooth 2D noise for the landscape: gradient noise and its fractal sums, all deterministic.

#include <cstdint>

namespace qt::art {

// Gradient noise in about [-1, 1], zero at integer lattice points.
float gradientNoise(float x, float y, std::uint32_t seed);
// Sum of `octaves` layers, each twice the frequency and `gain` times the amplitude; about [-1, 1].
float fractalNoise(float x, float y, int octaves, std::uint32_t seed, float gain = 0.5f);
// Sharp crests (1 - |noise|), squared, summed like fractalNoise; about [0, 1].
float ridgedNoise(float x, float y, int octaves, std::uint32_t seed);

} // namespace qt::art
