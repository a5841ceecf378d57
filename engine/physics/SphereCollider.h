#pragma once
// A sphere of `radius` local units around `center`. Under a non-uniform scale the largest axis
// scales the radius, so the sphere stays round.

#include "engine/physics/Collider.h"

namespace sf {

class SphereCollider final : public Collider {
public:
    [[nodiscard]] float radius() const noexcept { return sphereRadius; }
    void SetRadius(float radius); // local units, >= 0

protected:
    void ScaledShape(const Vec3& scale, ColliderShape& shape) const override;

private:
    float sphereRadius = 0.5f;
};

} // namespace sf
