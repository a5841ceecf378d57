#pragma once
// Everything the passes of one view share: matrices, light, fog, shadow. Internal.

#include "engine/core/Math.h"

#include <GLES3/gl3.h>
#include <cstdint>

namespace sf {

struct FrameView {
    std::uint64_t serial = 0; // a new number for every view drawn, so programs refresh uniforms once
    Mat4 viewProjection{1.0f};
    Vec3 cameraPosition{0.0f};
    Vec3 cameraRight{1.0f, 0.0f, 0.0f};
    Vec3 cameraUp{0.0f, 1.0f, 0.0f};
    Vec3 lightTowards{0.0f, 1.0f, 0.0f}; // unit, from surfaces to the light
    Vec3 lightColor{0.0f};               // colour times intensity; 0 without a light
    Vec3 ambient{1.0f};
    Vec3 fogColor{0.0f};
    Vec3 fog{0.0f}; // start, 1 / (end - start), 1 when on
    bool shadows = false;
    bool softShadows = false;
    float shadowStrength = 0.0f;
    Mat4 shadowMatrix{1.0f}; // world to shadow-map [0, 1] coordinates
    GLuint shadowTexture = 0;
    float shadowTexel = 0.0f; // 1 / map size
};

} // namespace sf
