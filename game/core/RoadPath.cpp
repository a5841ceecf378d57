#include "game/core/RoadPath.h"

#include "engine/spline/Spline.h"

#include <algorithm>
#include <utility>

namespace sf::game {

RoadPath::RoadPath(std::shared_ptr<const Spline> spline) : path(std::move(spline)) {}

std::shared_ptr<const RoadPath> RoadPath::FromPoints(const std::vector<Vec3>& points) {
    return std::make_shared<const RoadPath>(std::make_shared<const Spline>(points, "road"));
}

float RoadPath::length() const {
    return path->length();
}

Vec3 RoadPath::ToWorld(const Vec3& road) const {
    const float along = std::clamp(road.z, 0.0f, length());
    const float beyond = road.z - along; // negative before the start, positive past the end
    return path->PointAt(along) + path->TangentAt(along) * beyond + path->RightAt(along) * road.x +
           Vec3s::up * road.y;
}

Quat RoadPath::ToWorld(float roadZ, const Quat& roadRotation) const {
    return LookRotation(path->TangentAt(roadZ)) * roadRotation;
}

Vec3 RoadPath::ToRoad(const Vec3& world) const {
    float along = path->ClosestDistance(world);
    const Vec3 onPath = path->PointAt(along);
    const Vec3 offset = world - onPath;
    // Nearest to an end: the straight run on beyond it holds the rest of the distance.
    if (along <= 0.0f || along >= length()) along += glm::dot(offset, path->TangentAt(along));
    return {glm::dot(offset, path->RightAt(along)), offset.y, along};
}

} // namespace sf::game
