#pragma once
// Procedural hand-held shake of a virtual camera. A pure function of its own clock and seed, so
// the same run shakes the same way. At amplitude gain 0 it adds nothing at all.

#include <cstdint>

#include "engine/core/Math.h"

namespace sf {

struct CameraNoise {
    Vec3 positionAmplitude{0.15f, 0.15f, 0.05f}; // metres at gain 1, along the camera's right, up, forward
    Vec3 rotationAmplitude{1.5f, 1.5f, 1.0f};    // degrees at gain 1: tilt, pan, dutch
    float frequency = 12.0f;                     // main wobbles per second at frequency gain 1, > 0
    float amplitudeGain = 0.0f;                  // 0 is calm; a shake raises it for a while
    float frequencyGain = 1.0f;                  // scales how fast the clock runs, >= 0
    std::uint32_t seed = 0;                      // picks the phases

    struct Offset {
        Vec3 position{0.0f}; // camera space, metres
        Vec3 rotation{0.0f}; // degrees, applied as Euler angles in camera space
    };
    // The offset at `clock` seconds of noise time (the clock runs at frequencyGain).
    [[nodiscard]] Offset Sample(float clock) const;
    [[nodiscard]] bool IsSilent() const noexcept { return amplitudeGain == 0.0f; }
};

} // namespace sf
