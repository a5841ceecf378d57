#pragma once
// The physics settings of one engine: gravity, the layer collision matrix, whether queries see
// triggers, and the layer names. The engine owns one; Physics and LayerMask read and change it.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace sf {

struct PhysicsSettings {
    Vec3 gravity{0.0f, -9.81f, 0.0f};                              // units/s²
    std::array<std::uint32_t, LayerMask::kLayerCount> collides{};  // row n: the layers n meets
    std::uint64_t matrixVersion = 1;                               // rises with every change of the matrix
    bool queriesHitTriggers = true;
    std::array<std::string, LayerMask::kLayerCount> layerNames{};  // layer 0 is "Default"

    PhysicsSettings();
    // Back to the defaults; the matrix version still rises, so live worlds re-make their pairs.
    void Reset();
};

} // namespace sf
