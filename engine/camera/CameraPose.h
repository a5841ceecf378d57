#pragma once
// Where a camera is and what its lens is: what a virtual camera proposes and the brain writes to
// the real camera.

#include "engine/core/Math.h"

namespace sf {

struct CameraLens {
    float fieldOfView = 60.0f;    // vertical, degrees, (0, 180)
    float farClipPlane = 1000.0f; // metres, > near plane
};

struct CameraPose {
    Vec3 position{0.0f};
    Quat rotation = kIdentityRotation;
    CameraLens lens;

    // From `from` at t = 0 to `to` at t = 1 (t clamped); rotation by the shorter arc.
    [[nodiscard]] static CameraPose Blend(const CameraPose& from, const CameraPose& to, float t);
};

// Slow start, slow end; symmetric, so exactly 0.5 at t = 0.5. t clamped to [0, 1].
[[nodiscard]] float EaseInOut(float t);

} // namespace sf
