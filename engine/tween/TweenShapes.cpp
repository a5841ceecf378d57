/*
 * Turns an eased time fraction into the offsets of punches, jumps and shakes. Punches and jumps
 * are closed formulas, worked out afresh for each t. A shake takes two steps: BuildShakePath rolls
 * a list of jolt offsets from a seed, and ShakeOffset then interpolates along that list, so the
 * path has to be built first. No state is kept between calls; the path belongs to the caller.
 */
#include "engine/tween/TweenShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sf::TweenShapes {
namespace {

// A small local generator: a shake's path depends on its seed only, not on who else draws
// from the game's random source while it plays.
class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    float Range(float min, float max) {
        // The top 24 bits fit a float exactly, so unit stays in [0, 1) and cannot round up to 1.
        const float unit = static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24);
        return min + (max - min) * unit;
    }

private:
    std::uint64_t state;
};

Vec3 KeepAxes(Vec3 v, const bool active[3]) {
    for (int i = 0; i < 3; ++i)
        if (!active[i]) v[i] = 0.0f;
    return v;
}

// Draws points from a cube until one lands inside the unit ball, so that corners are not favoured,
// then normalizes it. At least one axis must be active: with none, each draw is zero and the loop
// never ends.
Vec3 RandomDirection(SplitMix& rng, const bool active[3]) {
    for (;;) {
        const Vec3 v = KeepAxes(Vec3(rng.Range(-1, 1), rng.Range(-1, 1), rng.Range(-1, 1)), active);
        const float len = glm::length(v);
        if (len > 1e-3f && len <= 1.0f) return v / len;
    }
}

Vec3 NextDirection(const Vec3& last, float randomness, const bool active[3], int activeCount, SplitMix& rng) {
    const Vec3 back = -last;
    if (activeCount == 1 || randomness <= 0.0f) return back;
    Vec3 axis;
    // With two active axes the turn is about the idle one, which keeps it in their plane: x and z
    // active give (0, 1, 0).
    if (activeCount == 2) {
        axis = Vec3(active[0] ? 0.0f : 1.0f, active[1] ? 0.0f : 1.0f, active[2] ? 0.0f : 1.0f);
    } else {
        do
            axis = glm::cross(back, RandomDirection(rng, active));
        while (glm::length(axis) < 1e-3f);
    }
    const Vec3 turned = KeepAxes(AngleAxis(rng.Range(-randomness, randomness), axis) * back, active);
    const float len = glm::length(turned);
    return len > 1e-4f ? turned / len : back;
}

} // namespace

float PunchWave(float t, float vibrato, float duration, float elasticity) {
    if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
    const int lobes = std::max(1, static_cast<int>(std::lround(2.0f * std::max(0.0f, vibrato) * duration)));
    const float x = t * static_cast<float>(lobes);
    // For t just below 1, rounding can bring x up to lobes, hence the cap. With 6 lobes, t = 0.25
    // gives x = 1.5: the middle of lobe 1, amplitude 5/6, pointing backwards.
    const int lobe = std::min(static_cast<int>(x), lobes - 1);
    const float amplitude = static_cast<float>(lobes - lobe) / static_cast<float>(lobes);
    const float side = lobe % 2 == 0 ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
    return amplitude * side * std::sin(std::numbers::pi_v<float> * (x - static_cast<float>(lobe)));
}

float JumpHop(float t, int count) {
    if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
    const float x = t * static_cast<float>(std::max(1, count));
    const float f = x - std::floor(x);
    return 4.0f * f * (1.0f - f);
}

void BuildShakePath(std::vector<Vec3>& path, const Vec3& strength, int axes, float vibrato, float duration,
                    float randomness, bool fadeOut, std::uint64_t seed) {
    path.clear();
    bool active[3];
    int activeCount = 0;
    for (int i = 0; i < 3; ++i) {
        active[i] = i < axes && strength[i] != 0.0f;
        activeCount += active[i] ? 1 : 0;
    }
    // Leaves the path empty, which ShakeOffset reads as no movement, and keeps RandomDirection
    // from being called without an active axis.
    if (activeCount == 0) return;
    const int jolts = std::max(1, static_cast<int>(std::lround(std::max(0.0f, vibrato) * duration)));
    const float turn = std::clamp(randomness, 0.0f, 180.0f);
    SplitMix rng(seed);
    Vec3 direction = RandomDirection(rng, active);
    for (int k = 1; k <= jolts; ++k) {
        const float amplitude =
            fadeOut ? static_cast<float>(jolts - k + 1) / static_cast<float>(jolts) : 1.0f;
        path.push_back(amplitude * strength * direction);
        direction = NextDirection(direction, turn, active, activeCount, rng);
    }
}

Vec3 ShakeOffset(const std::vector<Vec3>& path, float t) {
    if (path.empty() || !(t > 0.0f) || t >= 1.0f) return Vec3(0.0f);
    const size_t legs = path.size() + 1;
    const float x = t * static_cast<float>(legs);
    // Three jolts make four legs: t = 0.625 gives x = 2.5, halfway from path[1] to path[2].
    const size_t leg = std::min(static_cast<size_t>(x), legs - 1);
    const float f = x - static_cast<float>(leg);
    const Vec3 from = leg == 0 ? Vec3(0.0f) : path[leg - 1];
    const Vec3 to = leg < path.size() ? path[leg] : Vec3(0.0f);
    return from + (to - from) * f;
}

} // namespace sf::TweenShapes
