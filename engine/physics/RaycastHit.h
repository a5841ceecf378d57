#pragma once
// The first collider a ray met. Valid for the current call only: keep a Ref to the collider, not
// the pointer, across frames.

#include "engine/core/Math.h"

namespace sf {

class Collider;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};      // world position where the ray enters the collider
    Vec3 normal{0.0f};     // unit surface normal there, facing the ray's origin
    float distance = 0.0f; // from the ray's origin to `point`

    [[nodiscard]] Transform& transform() const noexcept; // of the collider's object
};

} // namespace sf
