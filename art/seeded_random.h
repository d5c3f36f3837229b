#pragma once
// A small deterministic generator for procedural art: the same seed always builds the same world,
// independent of the game's own random source (which the game reseeds and draws from in play).

#include <cstdint>

namespace qt::art {

class SeededRandom {
  public:
    explicit SeededRandom(std::uint64_t seed)
        : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

    std::uint64_t next() {
        // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float value() { return float(next() >> 40) / float(1ull << 24); } // [0, 1)
    float range(float a, float b) { return a + (b - a) * value(); }
    float signedUnit() { return range(-1.0f, 1.0f); }

  private:
    std::uint64_t state_;
};

} // namespace qt::art
