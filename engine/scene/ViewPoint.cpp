/*
 * Tells whether a point lies within the published reach by comparing squared distances, which
 * needs no square root.
 */
#include "engine/scene/ViewPoint.h"

#include <algorithm>

namespace sf {

void ViewPoint::Publish(const Vec3& eye, float reach) noexcept {
    eyePosition = eye;
    const float r = std::max(reach, 0.0f);
    reachSquared = r * r;
}

bool ViewPoint::InView(const Vec3& point) const noexcept {
    if (reachSquared < 0.0f) return true;
    const Vec3 d = point - eyePosition;
    return glm::dot(d, d) <= reachSquared;
}

bool ViewPoint::Near(const Vec3& point) const noexcept {
    if (reachSquared < 0.0f) return true;
    const Vec3 d = point - eyePosition;
    // The share is squared as well: a reach of 100 counts as near up to 30, compared as 900.
    return glm::dot(d, d) <= reachSquared * kNearShare * kNearShare;
}

} // namespace sf
