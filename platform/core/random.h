#pragma once
// One seedable random source for the whole game. The generator (mt19937_64) is fixed by the C++
// standard, but the standard distributions are not: each library maps its output its own way. So
// every draw is mapped here, in integers, and a seed replays the same game on any library and CPU.

#include "platform/core/math.h"

#include <cstdint>
#include <random>

namespace qt {

class Random {
  public:
    explicit Random(std::uint64_t seed = 12345) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }
    std::uint64_t next() { return engine_(); }
    std::uint32_t below(std::uint32_t n); // [0, n); 0 when n is 0
    int range(int a, int b);              // [a, b); a when b <= a
    float range(float a, float b);        // [a, b], on a grid of 2^24 steps
    float value() { return range(0.0f, 1.0f); }
    double fraction(); // [0, 1), 53 bits
    Quat rotationUniform();
    // The next raw draw, taken from a copy: where the source stands after every draw so far.
    std::uint64_t fingerprint() const {
        auto copy = engine_;
        return copy();
    }

  private:
    std::mt19937_64 engine_;
};

// The running engine's random source (Engine::current().random), for code that needs nothing else of it.
Random& gameRandom();

} // namespace qt
