#include "platform/core/random.h"

#include <cmath>

namespace qt {

// Lemire's multiply-and-shift on the draw's high 32 bits; the few products that would favour some
// results are drawn again, so every result is equally likely.
std::uint32_t Random::below(std::uint32_t n) {
    if (n == 0) return 0;
    std::uint64_t product = (engine_() >> 32) * std::uint64_t(n);
    if (std::uint32_t(product) < n) {
        const std::uint32_t threshold = std::uint32_t(-n) % n;
        while (std::uint32_t(product) < threshold)
            product = (engine_() >> 32) * std::uint64_t(n);
    }
    return std::uint32_t(product >> 32);
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    return int(std::int64_t(a) + below(std::uint32_t(std::int64_t(b) - a)));
}

float Random::range(float a, float b) {
    if (b <= a) return a;
    // Both ends included: 2^24 + 1 points, each exact in a float before it is scaled.
    const std::uint32_t step = below((1u << 24) + 1);
    return a + (b - a) * (float(step) * 0x1p-24f);
}

double Random::fraction() {
    return double(engine_() >> 11) * 0x1p-53;
}

Quat Random::rotationUniform() {
    // Shoemake's uniform random unit quaternion.
    const double u1 = fraction(), u2 = fraction() * 2 * M_PI, u3 = fraction() * 2 * M_PI;
    const double a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return glm::normalize(Quat(float(a * std::sin(u2)), float(a * std::cos(u2)), float(b * std::sin(u3)),
                               float(b * std::cos(u3))));
}

} // namespace qt
