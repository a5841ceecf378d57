/*
 * Turns a clip matrix into six planes, then culls volumes lying wholly behind any one of them.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace sf {

Frustum::Frustum(const Mat4& m) {
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Clip x >= -w becomes dot(row3 + row0, point) >= 0.
    planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (Vec4& p : planes) {
        const float length = glm::length(Vec3(p));
        // Unit normals make plane distances comparable with a radius.
        if (length > 0.0f) p /= length;
    }
}

bool Frustum::IntersectsSphere(const Vec3& center, float radius) const noexcept {
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), center) + p.w < -radius) return false;
    return true;
}

bool Frustum::IntersectsBox(const Bounds& box) const noexcept {
    const Vec3 c = box.center();
    const Vec3 e = box.extents();
    for (const Vec4& p : planes) {
        // Half-size along the normal: extents (1, 2, 3), normal (0.6, -0.8, 0) give 2.2.
        const float reach = e.x * std::abs(p.x) + e.y * std::abs(p.y) + e.z * std::abs(p.z);
        if (glm::dot(Vec3(p), c) + p.w < -reach) return false;
    }
    // Conservative: a box outside near a frustum corner can still pass.
    return true;
}

} // namespace sf
