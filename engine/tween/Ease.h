#pragma once
// Named easing functions: each maps the fraction of a tween's time, t in [0, 1], to the fraction
// of its change. Every ease gives exactly 0 at t = 0 and exactly 1 at t = 1, so a tween that ends
// lands on its end value. Back overshoots (and InBack undershoots), Elastic rings around the ends
// and Bounce bounces; the others rise monotonically.

#include <cstdint>

namespace sf {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Back's overshoot: about 10 % past the end for OutBack.
inline constexpr float kBackOvershoot = 1.70158f;

// t is clamped to [0, 1].
[[nodiscard]] float EaseValue(Ease ease, float t) noexcept;

} // namespace sf
