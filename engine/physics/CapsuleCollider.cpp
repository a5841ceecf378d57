/*
 * Stores a capsule's dimensions and axis, and derives from them the scaled shape and the turn that
 * lays it along that axis.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace sf {

void CapsuleCollider::SetRadius(float radius) {
    capsuleRadius = std::abs(radius);
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    capsuleHeight = std::abs(height);
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    axis = direction;
    MarkShapeChanged();
}

void CapsuleCollider::ScaledShape(const Vec3& scale, ColliderShape& shape) const {
    const int along = static_cast<int>(axis);
    const float radialScale = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    shape.kind = ColliderShape::Kind::Capsule;
    shape.radius = capsuleRadius * radialScale;
    // The height includes both caps: height 2 and radius 0.5 at scale 1 give 1 - 0.5 = 0.5 from
    // the centre to each cap's centre.
    shape.halfHeight = std::max(0.0f, capsuleHeight * scale[along] * 0.5f - shape.radius);
}

Quat CapsuleCollider::AxisRotation() const {
    // The shape's own axis is y; turn it onto the chosen local axis.
    switch (axis) {
    case CapsuleDirection::X:
        // A capsule is symmetric end to end, so only the axis matters, not the sign of the turn.
        return AngleAxis(-90.0f, Vec3s::forward);
    case CapsuleDirection::Z:
        return AngleAxis(90.0f, Vec3s::right);
    case CapsuleDirection::Y:
        break;
    }
    return kIdentityRotation;
}

} // namespace sf
