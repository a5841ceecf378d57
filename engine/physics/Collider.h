#pragma once
// Base of the collision volumes (box, sphere, capsule). An enabled collider on an active object
// is in its scene's PhysicsWorld; disabling it, deactivating its object or destroying it takes it
// out, and its trigger overlaps end at once. The volume follows the world position, rotation and
// scale of its Transform. A collider belongs to the nearest enabled Rigidbody on its object or
// an ancestor: contacts of the collider are reported to that body's object too. The body is
// looked up again when a body comes or goes and when the collider's own parent changes; an
// ancestor moved under another body is noticed when the collider is next enabled.

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Bounds.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/Component.h"

namespace sf {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

class Collider : public Component {
public:
    ~Collider() override;

    // A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and never pushes bodies.
    [[nodiscard]] bool isTrigger() const noexcept { return trigger; }
    void SetIsTrigger(bool isTrigger);
    [[nodiscard]] const Vec3& center() const noexcept { return localCenter; } // in the object's local space
    void SetCenter(const Vec3& center);

    [[nodiscard]] ColliderShape worldShape() const; // from the transform as it is now
    [[nodiscard]] Bounds bounds() const { return worldShape().WorldBounds(); }
    [[nodiscard]] Rigidbody* attachedRigidbody() const;
    // Rises with every collider made: the order in which contacts are reported and queries list.
    [[nodiscard]] std::uint32_t serial() const noexcept { return creationSerial; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    void MarkShapeChanged() noexcept; // the world re-reads the shape before its next step or query
    // Kind and dimensions for the absolute world scale `scale`; the base fills in the pose.
    virtual void ScaledShape(const Vec3& scale, ColliderShape& shape) const = 0;
    // Turns the shape's own frame into the object's frame (capsules along x or z).
    [[nodiscard]] virtual Quat AxisRotation() const { return kIdentityRotation; }

private:
    friend class PhysicsWorld;

    Vec3 localCenter{0.0f};
    bool trigger = false;
    std::uint32_t creationSerial;

    // Kept by the world the collider is in.
    PhysicsWorld* world = nullptr;
    size_t worldSlot = 0;
    Rigidbody* body = nullptr;
    const Transform* syncedParent = nullptr;
    int syncedLayer = 0;
    bool filterDirty = false;             // trigger flag, layer or body changed: its pairs are re-made
    ColliderShape synced;                 // the shape the world holds
    Vec3 stepStart{0.0f};                 // synced centre at the last step's contacts: a sweep's start
    std::unique_ptr<ColliderProxy> proxy; // made on first enable, kept so re-enabling never allocates
};

} // namespace sf
