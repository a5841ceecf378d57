#pragma once
// The shapes of punches, shakes and jumps, as pure functions of the eased time fraction t in
// [0, 1]. Each starts and ends at exactly zero offset.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace sf::TweenShapes {

// Punch factor in [-1, 1]; the offset is the punch vector times it. The punch swings through
// L = max(1, round(2 * vibrato * duration)) half-waves of |sin(pi * L * t)|; half-wave i
// (0-based) has amplitude (L - i) / L and points along the punch for even i, backwards scaled by
// `elasticity` for odd i. So vibrato 0 is one bump out to the full punch and back; vibrato 10
// over 0.3 s is three decaying swings.
[[nodiscard]] float PunchWave(float t, float vibrato, float duration, float elasticity);

// Height factor of a jump in [0, 1]: `count` parabolic hops 4f(1 - f), f the fraction through the
// current hop, each peaking at 1 halfway through it.
[[nodiscard]] float JumpHop(float t, int count);

// Fills `path` with the jolt offsets of a shake, the origin at both ends left out:
// K = max(1, round(vibrato * duration)) jolts. The first goes in a random direction; each next one
// goes back the way the last came, turned by up to `randomness` degrees. Axes whose strength is 0
// (and axes at or beyond `axes`) never move. Jolt k of K reaches at most strength * (K - k + 1) / K per
// axis with `fadeOut`, the full strength without. The same seed gives the same path.
void BuildShakePath(std::vector<Vec3>& path, const Vec3& strength, int axes, float vibrato, float duration,
                    float randomness, bool fadeOut, std::uint64_t seed);

// Offset at t along origin -> jolts -> origin, each leg the same share of the time, straight lines
// between jolts: every offset stays within the strength on each axis.
[[nodiscard]] Vec3 ShakeOffset(const std::vector<Vec3>& path, float t);

} // namespace sf::TweenShapes
