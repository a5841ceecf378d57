#include "game/core/RoadPath.h"

#include "engine/spline/Spline.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace sf::game::test {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A road heading +x: its right is world -z.
TEST(RoadPathTest, RoadCoordinatesLieAlongAcrossAndAboveThePath) {
    const auto road = RoadPath::FromPoints({{0, 0, 0}, {20, 0, 0}, {40, 0, 0}});
    struct Case {
        const char* what;
        Vec3 road, world;
    };
    const Case cases[] = {
        {"the start", {0, 0, 0}, {0, 0, 0}},
        {"along", {0, 0, 25}, {25, 0, 0}},
        {"to the right and up", {1.5f, 0.5f, 10}, {10, 0.5f, -1.5f}},
        {"before the start, straight on", {0, 0, -5}, {-5, 0, 0}},
        {"past the end, straight on", {-2, 0, 55}, {55, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(road->ToWorld(c.road), c.world, 1e-3f);
        ExpectNear(road->ToRoad(c.world), c.road, 1e-3f);
    }
    // A record's rotation turns with the road: its forward is the road's.
    ExpectNear(road->ToWorld(10.0f, kIdentityRotation) * Vec3s::forward, {1, 0, 0}, 1e-4f);
    ExpectNear(road->ToWorld(10.0f, EulerToQuat({0, 90, 0})) * Vec3s::forward, {0, 0, -1}, 1e-4f);
}

TEST(RoadPathTest, ABendMapsThereAndBack) {
    std::vector<Vec3> arc; // a quarter turn of radius 30 to the right, then straight on
    for (int i = 0; i <= 8; ++i) {
        const float a = 0.5f * std::numbers::pi_v<float> * static_cast<float>(i) / 8.0f;
        arc.emplace_back(30.0f - 30.0f * std::cos(a), 0.0f, 30.0f * std::sin(a));
    }
    const auto road = RoadPath::FromPoints(arc);
    for (const Vec3 point :
         {Vec3(-2, 0, 5), Vec3(2.5f, 1, 20), Vec3(0, 0, 40), Vec3(-1, 0, road->length() + 8)}) {
        SCOPED_TRACE(point.z);
        ExpectNear(road->ToRoad(road->ToWorld(point)), point, 0.02f);
    }
    // Half way round, a step to the right of the road points toward the bend's centre.
    const float half = road->length() * 0.5f;
    const Vec3 inward = road->ToWorld({1, 0, half}) - road->ToWorld({0, 0, half});
    ExpectNear(inward, glm::normalize(Vec3(30, 0, 0) - road->ToWorld({0, 0, half})), 0.02f);
}

} // namespace
} // namespace sf::game::test
