#pragma once
// A box, `size` in the object's local units around `center`. Triggers and queries see it exactly;
// bodies pushed out of it by other than boxes feel its edges rounded by a tenth of its smallest
// half-size, at most 0.04 units (Bullet's margin).

#include "engine/physics/Collider.h"

namespace sf {

class BoxCollider final : public Collider {
public:
    [[nodiscard]] const Vec3& size() const noexcept { return boxSize; }
    void SetSize(const Vec3& size); // local units; negative values count as their magnitude

protected:
    void ScaledShape(const Vec3& scale, ColliderShape& shape) const override;

private:
    Vec3 boxSize{1.0f};
};

} // namespace sf
