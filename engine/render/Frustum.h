#pragma once
// The six planes of a view volume, for culling. Planes point inwards.

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

#include <array>

namespace sf {

class Frustum {
public:
    Frustum() = default;
    // From a clip matrix with the GL depth range (-w..w).
    explicit Frustum(const Mat4& viewProjection);

    [[nodiscard]] bool IntersectsSphere(const Vec3& center, float radius) const noexcept;
    [[nodiscard]] bool IntersectsBox(const Bounds& box) const noexcept;

private:
    std::array<Vec4, 6> planes{}; // xyz normal, w distance: inside when dot(n, p) + w >= 0
};

} // namespace sf
