#pragma once
// A collider's volume placed in the world: the kind, the world pose and the dimensions after
// the transform's scale. Capsules are stored with their axis along the local y of `rotation`.

#include "engine/core/Math.h"
#include "engine/core/Bounds.h"

namespace sf {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vec3 position{0.0f}; // world centre
    Quat rotation = kIdentityRotation;
    Vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;     // sphere, capsule
    float halfHeight = 0.0f; // capsule: half the distance between the two cap centres

    // Distance along the unit `direction` at which the ray enters the shape, within
    // `maxDistance`; false when it misses or starts inside (a ray never hits what it starts in).
    [[nodiscard]] bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
                               Vec3& normal) const;
    // Whether the two volumes share a point (touching counts). Exact for every pair of kinds.
    [[nodiscard]] bool Overlaps(const ColliderShape& other) const;
    // Whether the volumes meet anywhere on the way from `from` and `otherFrom` (earlier centres)
    // to where they are now, the start left out. Tested at points no further apart than the
    // smaller of the two shapes' smallest half sizes, so nothing that thick is passed through.
    [[nodiscard]] bool MeetsOnTheWay(const Vec3& from, const ColliderShape& other, const Vec3& otherFrom) const;
    [[nodiscard]] float SmallestHalfSize() const noexcept;
    [[nodiscard]] Bounds WorldBounds() const;
    [[nodiscard]] bool SameDimensions(const ColliderShape& other) const noexcept;
};

} // namespace sf
