#pragma once
// An axis-aligned box in world space, as a centre and half-size.

#include "engine/core/Math.h"

namespace sf {

struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f}; // half the size on each axis, >= 0

    [[nodiscard]] static Bounds FromMinMax(const Vec3& min, const Vec3& max) noexcept {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    [[nodiscard]] Vec3 min() const noexcept { return center - extents; }
    [[nodiscard]] Vec3 max() const noexcept { return center + extents; }
    [[nodiscard]] Vec3 size() const noexcept { return extents * 2.0f; }
    [[nodiscard]] bool Contains(const Vec3& point) const noexcept {
        const Vec3 d = glm::abs(point - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    [[nodiscard]] bool Intersects(const Bounds& other) const noexcept {
        const Vec3 d = glm::abs(other.center - center);
        const Vec3 reach = extents + other.extents;
        return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
    }
};

} // namespace sf
