#include "engine/physics/ColliderProxy.h"

#include <algorithm>

namespace sf {
namespace {

constexpr float kMinimumSize = 1e-4f; // a collider scaled to nothing keeps this much
constexpr float kBoxMargin = 0.04f;   // Bullet's rounding of box edges, at most a tenth of the box

std::unique_ptr<btConvexInternalShape> MakeShape(ColliderShape::Kind kind) {
    switch (kind) {
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(0.5f);
    case ColliderShape::Kind::Capsule:
        return std::make_unique<btCapsuleShape>(0.5f, 1.0f);
    case ColliderShape::Kind::Box:
        break;
    }
    return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
}

// Keeps Bullet's rounding margin inside the box, so the box is as large as asked.
void ResizeBox(btBoxShape& box, const Vec3& halfExtents) {
    const Vec3 h = glm::max(halfExtents, Vec3(kMinimumSize));
    const float margin = std::min(kBoxMargin, 0.1f * std::min({h.x, h.y, h.z}));
    box.setMargin(margin);
    box.setImplicitShapeDimensions(ToBullet(h) - btVector3(margin, margin, margin));
}

} // namespace

ColliderProxy::ColliderProxy(ColliderShape::Kind kind) : shape(MakeShape(kind)) {
    object.setCollisionShape(shape.get());
    object.setActivationState(DISABLE_DEACTIVATION);
    applied.kind = kind;
    applied.radius = -1.0f; // nothing applied yet
}

void ColliderProxy::Apply(const ColliderShape& s) {
    if (!s.SameDimensions(applied)) {
        const float radius = std::max(s.radius, kMinimumSize);
        switch (s.kind) {
        case ColliderShape::Kind::Box:
            ResizeBox(static_cast<btBoxShape&>(*shape), s.halfExtents);
            break;
        case ColliderShape::Kind::Sphere:
            static_cast<btSphereShape&>(*shape).setUnscaledRadius(radius);
            break;
        case ColliderShape::Kind::Capsule:
            // A capsule's margin is its radius; rescaling by one makes Bullet take it up again.
            shape->setImplicitShapeDimensions(btVector3(radius, std::max(s.halfHeight, 0.0f), radius));
            shape->setLocalScaling(btVector3(1.0f, 1.0f, 1.0f));
            break;
        }
        applied = s;
    }
    object.setWorldTransform(btTransform(ToBullet(s.rotation), ToBullet(s.position)));
}

} // namespace sf
