/*
 * Ties a collision volume to the physics world of its scene. Enabling adds the collider, disabling
 * removes it, and a changed setting invalidates the shape the world holds. Outside a world the
 * setters just store their values.
 */
#include "engine/physics/Collider.h"

#include <cassert>

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace sf {
namespace {

std::uint32_t NextSerial() noexcept {
    static std::uint32_t counter = 0;
    return ++counter;
}

} // namespace

Collider::Collider() : creationSerial(NextSerial()) {}

Collider::~Collider() {
    assert(!world && "a collider is deleted only after OnDisable took it out of its world");
}

void Collider::SetIsTrigger(bool isTrigger) {
    // Setting the same value again must not cause the collider's pairs to be re-made.
    if (trigger == isTrigger) return;
    trigger = isTrigger;
    filterDirty = true;
    MarkShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
    localCenter = center;
    MarkShapeChanged();
}

void Collider::MarkShapeChanged() noexcept {
    if (world) world->Invalidate(*this);
}

ColliderShape Collider::worldShape() const {
    const Transform& t = transform();
    ColliderShape shape;
    // Mirroring scales are made positive here, so derived classes can multiply by them without
    // getting negative dimensions.
    ScaledShape(glm::abs(t.lossyScale()), shape);
    shape.position = t.TransformPoint(localCenter);
    shape.rotation = t.rotation() * AxisRotation();
    return shape;
}

Rigidbody* Collider::attachedRigidbody() const {
    // In a world the cached body answers; otherwise the search climbs from the collider's own
    // object, passing over disabled bodies.
    if (world) return body;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (auto* candidate = t->gameObject().GetComponent<Rigidbody>();
            candidate && candidate->isActiveAndEnabled())
            return candidate;
    }
    return nullptr;
}

void Collider::OnEnable() {
    scene().System<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    if (world) world->Remove(*this);
}

} // namespace sf
