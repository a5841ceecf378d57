#include "engine/camera/CameraNoise.h"

#include <cmath>
#include <numbers>

namespace sf {
namespace {

// Two incommensurate sines per channel never line up into a visible loop.
constexpr float kSecondRatio = 2.3137f;
constexpr float kSecondWeight = 0.35f;

// Phase in [0, 2pi) for one channel and seed: a cheap integer hash, the same on every machine.
float Phase(std::uint32_t seed, int channel, int wave) {
    std::uint32_t h = seed * 0x9E3779B1u + static_cast<std::uint32_t>(channel * 2 + wave) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h % 65536u) / 65536.0f * 2.0f * std::numbers::pi_v<float>;
}

// In [-1, 1].
float Wave(std::uint32_t seed, int channel, float angle) {
    const float channelRatio = 1.0f + 0.173f * static_cast<float>(channel);
    const float first = std::sin(angle * channelRatio + Phase(seed, channel, 0));
    const float second = std::sin(angle * channelRatio * kSecondRatio + Phase(seed, channel, 1));
    return first * (1.0f - kSecondWeight) + second * kSecondWeight;
}

} // namespace

CameraNoise::Offset CameraNoise::Sample(float clock) const {
    Offset out;
    if (IsSilent()) return out;
    const float angle = 2.0f * std::numbers::pi_v<float> * frequency * clock;
    for (int axis = 0; axis < 3; ++axis) {
        out.position[axis] = positionAmplitude[axis] * amplitudeGain * Wave(seed, axis, angle);
        out.rotation[axis] = rotationAmplitude[axis] * amplitudeGain * Wave(seed, axis + 3, angle);
    }
    return out;
}

} // namespace sf
