#pragma once
// Carries its object along a spline at `followSpeed`, forward (toward the end) or backward,
// and turns it with the path: the object faces the direction of travel of the path whichever
// way it runs, so running backward looks like a step back, not a turn round. The object is
// placed `offset` off the path, x to the path's right and y up. Movement stops at either end,
// unless `runsOnPastEnds`: then it carries on straight along the end's heading, as a road that
// goes on beyond its last point. Reaching the end raises onEndReached once, until the follower
// goes back before the end again.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/spline/Spline.h"

#include <cstdint>
#include <memory>

namespace sf {

enum class FollowDirection : std::uint8_t { Forward, Backward };

class SplineFollower final : public Component {
public:
    float followSpeed = 1.0f; // units of path length per second of play time, >= 0
    FollowDirection direction = FollowDirection::Forward;
    Vec2 offset{0.0f, 0.0f}; // sideways (x, to the right) and up (y) from the path
    bool applyRotation = true;
    bool runsOnPastEnds = false; // distances below 0 and beyond the length are straight runs on
    Event<> onEndReached;

    // Follows `path` from `startDistance` and places the object there at once.
    void SetSpline(std::shared_ptr<const Spline> path, float startDistance = 0.0f);
    [[nodiscard]] const Spline* spline() const noexcept { return path.get(); }
    [[nodiscard]] float distance() const noexcept { return travelled; }
    void SetDistance(float distance); // clamped onto the path unless it runs on; places the object
    [[nodiscard]] bool atEnd() const noexcept;

    void Update() override;

private:
    void Place();

    std::shared_ptr<const Spline> path;
    float travelled = 0.0f;
    bool endAnnounced = false;
};

} // namespace sf
