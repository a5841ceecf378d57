/*
 * Stores a box's size as given and takes its magnitude only when deriving the scaled half-extents.
 */
#include "engine/physics/BoxCollider.h"

namespace sf {

void BoxCollider::SetSize(const Vec3& size) {
    boxSize = size;
    MarkShapeChanged();
}

void BoxCollider::ScaledShape(const Vec3& scale, ColliderShape& shape) const {
    shape.kind = ColliderShape::Kind::Box;
    shape.halfExtents = glm::abs(boxSize) * scale * 0.5f;
}

} // namespace sf
