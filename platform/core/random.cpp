#include "platform/core/random.h"

#include <cmath>

namespace qt {

int Random::range(int a, int b) {
    if (b <= a) return a;
    return std::uniform_int_distribution<int>(a, b - 1)(engine_);
}

float Random::range(float a, float b) {
    if (b <= a) return a;
    // Both ends included: draw on a closed grid of 2^24 steps.
    const std::uint32_t step = std::uniform_int_distribution<std::uint32_t>(0, 1u << 24)(engine_);
    return a + (b - a) * (float(step) / float(1u << 24));
}

Quat Random::rotationUniform() {
    // Shoemake's uniform random unit quaternion.
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double u1 = u(engine_), u2 = u(engine_) * 2 * M_PI, u3 = u(engine_) * 2 * M_PI;
    const double a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return glm::normalize(Quat(float(a * std::sin(u2)), float(a * std::cos(u2)), float(b * std::sin(u3)),
                               float(b * std::cos(u3))));
}

} // namespace qt
