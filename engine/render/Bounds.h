#pragma once
// An axis-aligned box: mesh extents and the culling volume of a renderer.

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace sf {

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    [[nodiscard]] Vec3 center() const noexcept { return 0.5f * (min + max); }
    [[nodiscard]] Vec3 extents() const noexcept { return 0.5f * (max - min); } // half sizes, >= 0
    [[nodiscard]] Vec3 size() const noexcept { return max - min; }

    void Encapsulate(const Vec3& point) noexcept {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    void Encapsulate(const Bounds& other) noexcept {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
    [[nodiscard]] bool Contains(const Vec3& p) const noexcept {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }

    // The box around this one after `m` (rotations grow it to keep every corner inside).
    [[nodiscard]] Bounds Transformed(const Mat4& m) const noexcept {
        const Vec3 c = Vec3(m * Vec4(center(), 1.0f));
        const Vec3 e = extents();
        const Vec3 worldExtents{std::abs(m[0][0]) * e.x + std::abs(m[1][0]) * e.y + std::abs(m[2][0]) * e.z,
                                std::abs(m[0][1]) * e.x + std::abs(m[1][1]) * e.y + std::abs(m[2][1]) * e.z,
                                std::abs(m[0][2]) * e.x + std::abs(m[1][2]) * e.y + std::abs(m[2][2]) * e.z};
        return {c - worldExtents, c + worldExtents};
    }
};

} // namespace sf
