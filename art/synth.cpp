/*
 * Generates and processes sound in a buffer of float samples. Sources are added or mixed in,
 * filters rewrite the buffer in place, and finish converts the result to 16-bit PCM. Levels may
 * pass 1 on the way, since finish scales by the largest sample.
 */
#include "art/synth.h"

#include <algorithm>
#include <cmath>

namespace qt::art {

namespace {
constexpr float kTau = 6.2831853f;
}

Signal::Signal(float seconds, int sampleRate)
    : data_(size_t(std::max(0.0f, seconds) * float(sampleRate)), 0.0f), rate_(sampleRate) {}

void Signal::add(float start, float length, const std::function<float(float)>& source) {
    const size_t from = size_t(std::max(0.0f, start) * float(rate_));
    const size_t to = std::min(data_.size(), size_t((start + length) * float(rate_)));
    for (size_t i = from; i < to; ++i)
        data_[i] += source(float(i - from) / float(rate_));
}

void Signal::mix(const Signal& other, float start, float gain) {
    // The other signal's samples are copied one for one, so both must share a sample rate.
    // Whatever passes this buffer's end is dropped.
    const size_t offset = size_t(std::max(0.0f, start) * float(rate_));
    for (size_t i = 0; i < other.data_.size() && i + offset < data_.size(); ++i)
        data_[i + offset] += gain * other.data_[i];
}

void Signal::lowPass(const std::function<float(float)>& cutoff) {
    float y = 0;
    for (size_t i = 0; i < data_.size(); ++i) {
        // Recomputed for each sample so the cutoff can glide; 900 Hz at a rate of 44100 gives
        // about 0.12. The 10 Hz floor keeps the coefficient positive.
        const float a = 1 - std::exp(-kTau * std::max(10.0f, cutoff(seconds(i))) / float(rate_));
        y += a * (data_[i] - y);
        data_[i] = y;
    }
}

void Signal::highPass(float cutoff) {
    const float a = 1 - std::exp(-kTau * cutoff / float(rate_));
    float low = 0;
    for (float& x : data_) {
        // Tracks the slow part of the signal; subtracting it leaves the highs.
        low += a * (x - low);
        x -= low;
    }
}

void Signal::bandPass(float centre, float q) {
    // Biquad band-pass (constant peak gain).
    const float w = kTau * centre / float(rate_), alpha = std::sin(w) / (2 * q);
    const float b0 = alpha, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * std::cos(w), a2 = 1 - alpha;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& x : data_) {
        const float y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        x = y;
    }
}

void Signal::echo(float delay, float feedback, float damping) {
    const size_t d = size_t(delay * float(rate_));
    if (d == 0 || d >= data_.size()) return;
    float low = 0;
    for (size_t i = d; i < data_.size(); ++i) {
        // Reads samples that already hold earlier echoes, so each repeat is quieter and duller
        // than the last.
        low += (1 - damping) * (data_[i - d] - low);
        data_[i] += feedback * low;
    }
}

void Signal::softClip(float drive) {
    for (float& x : data_)
        x = std::tanh(drive * x);
}

void Signal::makeLoop(float seconds) {
    const size_t n = std::min(data_.size() / 2, size_t(seconds * float(rate_)));
    const size_t tail = data_.size() - n;
    for (size_t i = 0; i < n; ++i) {
        const float t = float(i) / float(n);
        // At i = 0 this is purely the sample that followed the new last one, so the wrap continues
        // the original waveform.
        data_[i] = data_[i] * t + data_[tail + i] * (1 - t);
    }
    data_.resize(tail);
}

PcmClip Signal::finish(float peak) const {
    float max = 0;
    for (float x : data_)
        max = std::max(max, std::fabs(x));
    // A silent buffer gets gain 0 instead of a division by zero.
    const float gain = max > 0 ? peak / max : 0.0f;
    PcmClip clip;
    clip.sampleRate = rate_;
    clip.samples.reserve(data_.size());
    for (float x : data_)
        clip.samples.push_back(std::int16_t(std::lround(std::clamp(x * gain, -1.0f, 1.0f) * 32767)));
    return clip;
}

float envelope(float t, float attack, float tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

float Oscillator::sine(float hz) {
    // Phase counts cycles and carries over when hz changes; wrapping it to below 1 preserves float
    // precision.
    phase_ += hz / rate_;
    phase_ -= std::floor(phase_);
    return std::sin(kTau * phase_);
}

float Oscillator::saw(float hz) {
    phase_ += hz / rate_;
    phase_ -= std::floor(phase_);
    return 2 * phase_ - 1;
}

} // namespace qt::art
