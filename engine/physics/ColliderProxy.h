#pragma once
// Internal: a collider's Bullet object and shape. Only the physics module's sources include it.

#include <btBulletCollisionCommon.h>
#include <memory>

#include "engine/physics/ColliderShape.h"

namespace sf {

struct ColliderProxy {
    btCollisionObject object;
    std::unique_ptr<btConvexInternalShape> shape;
    ColliderShape applied; // the dimensions `shape` holds

    explicit ColliderProxy(ColliderShape::Kind kind);
    // Resizes the Bullet shape when the dimensions changed and places the object.
    void Apply(const ColliderShape& shape);
};

[[nodiscard]] inline btVector3 ToBullet(const Vec3& v) {
    return {v.x, v.y, v.z};
}
[[nodiscard]] inline btQuaternion ToBullet(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
[[nodiscard]] inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

} // namespace sf
