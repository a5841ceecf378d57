#pragma once
// The frame of a curved road: road coordinates (z along the path from its start, x to the
// path's right, y up) to world space and back. Past either end the road runs on straight along
// the end's heading, so a level-end course or anything placed beyond the last point lines up.

#include "engine/core/Math.h"

#include <memory>
#include <vector>

namespace sf {
class Spline;
}

namespace sf::game {

class RoadPath {
public:
    explicit RoadPath(std::shared_ptr<const Spline> path);
    [[nodiscard]] static std::shared_ptr<const RoadPath> FromPoints(const std::vector<Vec3>& points);

    [[nodiscard]] const std::shared_ptr<const Spline>& spline() const noexcept { return path; }
    [[nodiscard]] float length() const;

    [[nodiscard]] Vec3 ToWorld(const Vec3& road) const;
    [[nodiscard]] Quat ToWorld(float roadZ, const Quat& roadRotation) const;
    [[nodiscard]] Vec3 ToRoad(const Vec3& world) const;

private:
    std::shared_ptr<const Spline> path;
};

} // namespace sf::game
