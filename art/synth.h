#pragma once
// Building blocks for the game's synthesised sounds: a float buffer with oscillators, noise,
// filters and envelopes mixed into it, finished into 16-bit PCM.

#include "art/seeded_random.h"
#include "platform/core/mesh_data.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace qt::art {

class Signal {
  public:
    Signal(float seconds, int sampleRate);

    int rate() const { return rate_; }
    size_t size() const { return data_.size(); }
    float& operator[](size_t i) { return data_[i]; }
    float seconds(size_t i) const { return float(i) / float(rate_); }

    // Adds `source` (given the time in seconds since `start`) from `start` for `length` seconds.
    void add(float start, float length, const std::function<float(float t)>& source);
    // Adds another signal, delayed and scaled.
    void mix(const Signal& other, float start, float gain);
    // Filters in place, over the whole buffer; cutoffs in Hz may follow time.
    void lowPass(const std::function<float(float t)>& cutoff);
    void highPass(float cutoff);
    void bandPass(float centre, float q);
    // A few feedback echoes, for space (the valley answering a shot).
    void echo(float delay, float feedback, float damping);
    void softClip(float drive);
    // Fades the last `seconds` into the start so the buffer loops without a click.
    void makeLoop(float seconds);
    // Normalised to `peak` and converted.
    PcmClip finish(float peak = 0.9f) const;

  private:
    std::vector<float> data_;
    int rate_;
};

// Exponential decay from 1 with time constant `tau` seconds, after a linear rise of `attack`.
float envelope(float t, float attack, float tau);

// White noise in [-1, 1] from a seeded generator.
class Noise {
  public:
    explicit Noise(std::uint64_t seed) : rng_(seed) {}
    float operator()() { return rng_.signedUnit(); }

  private:
    SeededRandom rng_;
};

// A phase accumulator, so pitch can glide without clicks.
class Oscillator {
  public:
    explicit Oscillator(int sampleRate) : rate_(float(sampleRate)) {}
    float sine(float hz);
    float saw(float hz);

  private:
    float rate_;
    float phase_ = 0;
};

} // namespace qt::art
