#pragma once
// A half-line from a point, for picking through the camera.

#include "engine/core/Math.h"

namespace sf {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f}; // unit length

    [[nodiscard]] Vec3 GetPoint(float distance) const noexcept { return origin + direction * distance; }
};

} // namespace sf
