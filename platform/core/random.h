#pragma once
// One seedable random source for the whole game.

#include "platform/core/math.h"

#include <cstdint>
#include <random>

namespace qt {

class Random {
  public:
    void seed(std::uint64_t s) { engine_.seed(s); }
    int range(int a, int b);       // [a, b); a when b <= a
    float range(float a, float b); // [a, b]
    float value() { return range(0.0f, 1.0f); }
    Quat rotationUniform();
    // The next raw draw, taken from a copy: where the source stands after every draw so far.
    std::uint64_t fingerprint() const {
        auto copy = engine_;
        return copy();
    }

  private:
    std::mt19937_64 engine_{12345};
};

} // namespace qt
