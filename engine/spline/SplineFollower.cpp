/*
 * Moves an object by path length: SetSpline, SetDistance and Update all store a distance in
 * `travelled` and end in Place, which turns it into a position and, if asked, a rotation. Only
 * Update raises onEndReached, so a jump to the end is announced at the next Update.
 */
#include "engine/spline/SplineFollower.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <utility>

namespace sf {

void SplineFollower::SetSpline(std::shared_ptr<const Spline> newPath, float startDistance) {
    path = std::move(newPath);
    endAnnounced = false;
    SetDistance(startDistance);
}

void SplineFollower::SetDistance(float distance) {
    if (!path)
        travelled = 0.0f;
    else
        travelled = runsOnPastEnds ? distance : std::clamp(distance, 0.0f, path->length());
    if (!atEnd()) endAnnounced = false;
    Place();
}

bool SplineFollower::atEnd() const noexcept {
    return path && path->IsValid() && travelled >= path->length();
}

void SplineFollower::Update() {
    if (!path) return;
    const float step = std::max(followSpeed, 0.0f) * Time::deltaTime();
    SetDistance(travelled + (direction == FollowDirection::Forward ? step : -step));
    if (atEnd() && !endAnnounced) {
        // Set before raising, so a handler that restarts the run through SetDistance or SetSpline
        // keeps the flag it cleared.
        endAnnounced = true;
        onEndReached.Raise();
    }
}

void SplineFollower::Place() {
    if (!path) return;
    // The part of `travelled` off the path becomes a straight run: length 10 and travelled 12 give
    // the end point plus 2 times its heading.
    const float along = std::clamp(travelled, 0.0f, path->length());
    const Vec3 heading = path->TangentAt(along);
    const Vec3 point = path->PointAt(along) + heading * (travelled - along) + path->RightAt(along) * offset.x +
                       Vec3s::up * offset.y;
    if (applyRotation)
        transform().SetPositionAndRotation(point, LookRotation(heading));
    else
        transform().SetPosition(point);
}

} // namespace sf
