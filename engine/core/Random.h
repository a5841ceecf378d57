#pragma once
// The one seeded random source of the game: same seed, same run.

#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace sf {

class Random {
public:
    static void Seed(std::uint64_t seed) noexcept;
    [[nodiscard]] static float value() noexcept;                 // [0, 1]
    [[nodiscard]] static float Range(float min, float max) noexcept; // [min, max]
    [[nodiscard]] static int Range(int min, int maxExclusive) noexcept; // [min, max); min when max <= min
    [[nodiscard]] static Vec3 insideUnitSphere() noexcept;
    [[nodiscard]] static Vec2 insideUnitCircle() noexcept;
    [[nodiscard]] static Vec3 onUnitSphere() noexcept;

private:
    static inline std::mt19937_64 engine{0x5eed};
};

} // namespace sf
