/*
 * Draws floats, integers and points from one shared 64-bit Mersenne Twister. An extra draw
 * anywhere shifts the results after it, so a repeatable run needs the same calls in the same
 * order.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace sf {

void Random::Seed(std::uint64_t seed) noexcept { engine.seed(seed); }

float Random::value() noexcept {
    // 24 random bits give every float in [0, 1] on an even grid, both ends included.
    const auto bits = static_cast<std::uint32_t>(engine() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) noexcept { return min + (max - min) * value(); }

int Random::Range(int min, int maxExclusive) noexcept {
    if (maxExclusive <= min) return min;
    // Widened first because the span of two ints can exceed int. For Range(3, 7) a draw of 10
    // gives 3 + 10 % 4 = 5.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(engine() % span));
}

// Redraws points of the cube until one falls in the sphere, which keeps the spread even; the
// number of draws used varies.
Vec3 Random::insideUnitSphere() noexcept {
    for (;;) {
        const Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec2 Random::insideUnitCircle() noexcept {
    for (;;) {
        const Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::onUnitSphere() noexcept {
    for (;;) {
        const Vec3 p = insideUnitSphere();
        const float len = glm::length(p);
        // Points too near the centre are redrawn, since dividing by a tiny length is inaccurate.
        if (len > 1e-4f) return p / len;
    }
}

} // namespace sf
