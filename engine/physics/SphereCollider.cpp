/*
 * Keeps the local radius non-negative and scales it on demand: 0.5 under scale (1, 3, 2) becomes
 * 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace sf {

void SphereCollider::SetRadius(float radius) {
    sphereRadius = std::abs(radius);
    MarkShapeChanged();
}

void SphereCollider::ScaledShape(const Vec3& scale, ColliderShape& shape) const {
    shape.kind = ColliderShape::Kind::Sphere;
    shape.radius = sphereRadius * std::max({scale.x, scale.y, scale.z});
}

} // namespace sf
