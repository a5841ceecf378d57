#pragma once
// An axis-aligned box in world or model space: mesh extents, culling volumes, collider bounds.

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace sf {

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    [[nodiscard]] static Bounds FromCenterExtents(const Vec3& center, const Vec3& extents) noexcept {
        return {center - extents, center + extents};
    }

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

    // Touching counts as intersecting.
    [[nodiscard]] bool Intersects(const Bounds& o) const noexcept {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }

    // Whether the segment from `a` to `b` passes through the box or has an end inside it.
    [[nodiscard]] bool IntersectsSegment(const Vec3& a, const Vec3& b) const noexcept {
        float enter = 0.0f;
        float leave = 1.0f;
        for (int i = 0; i < 3; ++i) {
            const float d = b[i] - a[i];
            if (std::abs(d) < 1e-8f) {
                if (a[i] < min[i] || a[i] > max[i]) return false; // parallel to this slab, outside it
                continue;
            }
            const float t0 = (min[i] - a[i]) / d;
            const float t1 = (max[i] - a[i]) / d;
            enter = std::max(enter, std::min(t0, t1));
            leave = std::min(leave, std::max(t0, t1));
            if (enter > leave) return false;
        }
        return true;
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
