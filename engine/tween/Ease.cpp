/*
 * Turns a time fraction into an eased fraction. EaseValue settles the ends itself and passes
 * values strictly between 0 and 1 to Interior, which picks the formula. Out forms mirror their In
 * forms, and InOut forms join two half-size pieces that meet at 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace sf {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// InOutBack halves its output. This larger factor makes the dip about 0.2 before halving, so it
// still undershoots by about 0.1, as InBack does.
constexpr float kBackInOut = kBackOvershoot * 1.525f;
// An angular factor, not a time: applied to 10t, it makes one full wave last 0.3 of the tween.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * kPi / 4.5f;

// Four parabolas of equal curvature whose offsets make neighbours meet at 1. At t = 1/d the first
// gives n / d^2 = 1, and the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Needs an exponent of at least 1; smaller ones also return t.
float Power(float t, int exponent) {
    float r = t;
    for (int i = 1; i < exponent; ++i)
        r *= t;
    return r;
}

// The In, Out and InOut forms of t^exponent.
float InPower(float t, int exponent) {
    return Power(t, exponent);
}
float OutPower(float t, int exponent) {
    return 1.0f - Power(1.0f - t, exponent);
}
float InOutPower(float t, int exponent) {
    // Both halves give 0.5 in the middle: for exponent 3, 4 * 0.125 on the left and 1 - 1 / 2 on
    // the right.
    return t < 0.5f ? std::ldexp(Power(t, exponent), exponent - 1)
                    : 1.0f - Power(-2.0f * t + 2.0f, exponent) / 2.0f;
}

float Interior(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack:
        // Negative until t reaches about 0.63, where the cubic term catches up with the square
        // one.
        return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::InOutBack: {
        if (t < 0.5f) return (4.0f * t * t * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f;
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
        // The phase shift puts the sine at -1 when t = 1, so the growing wave arrives at exactly
        // the end value.
        return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElasticPeriod);
    case Ease::OutElastic:
        return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElasticPeriod) + 1.0f;
    case Ease::InOutElastic: {
        // At t = 0.5 the wave is -1, so both branches give 0.5 and the halves join without a jump.
        const float wave = std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod);
        return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * wave) / 2.0f
                        : (std::exp2(-20.0f * t + 10.0f) * wave) / 2.0f + 1.0f;
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is not an enumerator; it then acts as Linear.
    return t;
}

} // namespace

// The clamp also keeps the Circ square roots real: t = 1.2 would ask for the root of 1 - 1.44. NaN
// fails the first test and gives 0.
float EaseValue(Ease ease, float t) noexcept {
    // The formulas come close to the ends but not always exactly (1 - 2^-10 for OutExpo).
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Interior(ease, t);
}

} // namespace sf
