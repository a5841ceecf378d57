#pragma once
// A capsule around `center`: `height` is its whole length along `direction`, caps included (a
// height below twice the radius leaves a sphere). The scale along the axis scales the height,
// the larger of the two other scales the radius.

#include "engine/physics/Collider.h"

namespace sf {

enum class CapsuleDirection { X, Y, Z };

class CapsuleCollider final : public Collider {
public:
    [[nodiscard]] float radius() const noexcept { return capsuleRadius; }
    void SetRadius(float radius); // local units, >= 0
    [[nodiscard]] float height() const noexcept { return capsuleHeight; }
    void SetHeight(float height); // local units, >= 0
    [[nodiscard]] CapsuleDirection direction() const noexcept { return axis; }
    void SetDirection(CapsuleDirection direction);

protected:
    void ScaledShape(const Vec3& scale, ColliderShape& shape) const override;
    [[nodiscard]] Quat AxisRotation() const override;

private:
    float capsuleRadius = 0.5f;
    float capsuleHeight = 2.0f;
    CapsuleDirection axis = CapsuleDirection::Y;
};

} // namespace sf
