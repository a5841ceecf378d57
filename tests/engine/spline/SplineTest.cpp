#include "engine/spline/Spline.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineFollower.h"
#include "tests/engine/EngineFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <vector>

namespace sf::test {
namespace {

constexpr float kRadius = 20.0f;

// A quarter circle of radius 20 about (20, 0, 0), from the origin heading +z to (20, 0, 20)
// heading +x: a curve whose length, points and headings are known.
std::vector<Vec3> QuarterCircle(int points = 13) {
    std::vector<Vec3> out;
    for (int i = 0; i < points; ++i) {
        const float a =
            0.5f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points - 1);
        out.emplace_back(kRadius - kRadius * std::cos(a), 0.0f, kRadius * std::sin(a));
    }
    return out;
}

Vec3 OnCircle(float distance) {
    const float a = distance / kRadius;
    return {kRadius - kRadius * std::cos(a), 0.0f, kRadius * std::sin(a)};
}

Vec3 HeadingOnCircle(float distance) {
    const float a = distance / kRadius;
    return {std::sin(a), 0.0f, std::cos(a)};
}

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

const float kQuarter = 0.5f * std::numbers::pi_v<float> * kRadius;

TEST(SplineTest, FollowsAQuarterCircleByDistance) {
    const Spline spline(QuarterCircle());
    EXPECT_NEAR(spline.length(), kQuarter, 0.05f);
    for (const float fraction : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        SCOPED_TRACE(fraction);
        const float d = fraction * spline.length();
        ExpectNear(spline.PointAt(d), OnCircle(d), 0.05f);
        if (fraction > 0.0f && fraction < 1.0f) ExpectNear(spline.TangentAt(d), HeadingOnCircle(d), 0.03f);
        EXPECT_NEAR(spline.ClosestDistance(OnCircle(d) + Vec3(0, 0.5f, 0)), d, 0.05f);
    }
    // The ends head along their chords; right is horizontal, a quarter turn clockwise from it.
    const std::vector<Vec3>& p = spline.points();
    const Vec3 firstChord = glm::normalize(p[1] - p[0]);
    ExpectNear(spline.TangentAt(0.0f), firstChord, 1e-3f);
    ExpectNear(spline.TangentAt(spline.length()), glm::normalize(p[p.size() - 1] - p[p.size() - 2]), 1e-3f);
    ExpectNear(spline.RightAt(0.0f), {firstChord.z, 0.0f, -firstChord.x}, 1e-3f);
}

// A level exported from a curved road reads every object's distance back from where it stands:
// beside the curve, anywhere along it, the nearest distance is the one it was placed at.
TEST(SplineTest, APointBesideTheCurveComesBackToTheDistanceItWasPlacedAt) {
    const Spline spline(QuarterCircle(7));
    for (const float fraction : {0.05f, 0.3f, 0.47f, 0.62f, 0.95f})
        for (const float side : {-3.0f, -1.5f, 0.0f, 2.0f, 3.0f}) {
            SCOPED_TRACE(testing::Message() << fraction << " " << side);
            const float d = fraction * spline.length();
            const Vec3 placed = spline.PointAt(d) + spline.RightAt(d) * side;
            EXPECT_NEAR(spline.ClosestDistance(placed), d, 1e-3f);
        }
}

// A star drawn in one stroke: long chords crossing each other, so a point beside one chord
// often lies inside the boxes of others drawn earlier. The point found is at least as near as
// the one it was placed beside.
TEST(SplineTest, TheNearestPointOfAStarIsAtLeastAsNearAsTheOneBesideIt) {
    std::vector<Vec3> points;
    for (int i = 0; i <= 8; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i * 3) / 8.0f;
        points.emplace_back(15.0f * std::cos(a), 0.0f, 15.0f * std::sin(a));
    }
    const Spline spline(points);
    for (const float d : {14.0f, 33.0f, 47.0f, 61.0f, 89.0f, 103.0f, 117.0f, 145.0f, 159.0f})
        for (const float side : {-1.5f, -0.7f, 0.7f, 1.5f}) {
            SCOPED_TRACE(testing::Message() << d << " " << side);
            const Vec3 placed = spline.PointAt(d) + spline.RightAt(d) * side;
            EXPECT_LE(glm::length(spline.PointAt(spline.ClosestDistance(placed)) - placed), std::abs(side) + 1e-3f);
        }
}

TEST(SplineTest, EvenlySpacedLineIsTravelledAtEvenDistances) {
    const Spline line({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
    EXPECT_NEAR(line.length(), 30.0f, 1e-3f);
    for (const float d : {0.0f, 3.0f, 10.0f, 17.5f, 30.0f})
        ExpectNear(line.PointAt(d), {0, 0, d}, 1e-3f);
    // Outside the path clamps to its ends.
    ExpectNear(line.PointAt(-5.0f), {0, 0, 0}, 1e-4f);
    ExpectNear(line.PointAt(99.0f), {0, 0, 30}, 1e-4f);
}

TEST(SplineTest, DegeneratePointListsStandStill) {
    struct Case {
        const char* what;
        std::vector<Vec3> points;
        Vec3 expected;
    };
    const Case cases[] = {
        {"no point", {}, {0, 0, 0}},
        {"one point", {{1, 2, 3}}, {1, 2, 3}},
        {"the same point twice", {{1, 2, 3}, {1, 2, 3}}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Spline spline(c.points);
        EXPECT_FALSE(spline.IsValid());
        EXPECT_EQ(spline.length(), 0.0f);
        ExpectNear(spline.PointAt(5.0f), c.expected, 0.0f);
        ExpectNear(spline.TangentAt(5.0f), Vec3s::forward, 0.0f);
    }
    // A repeated point inside a list is dropped rather than making a segment with no heading.
    const Spline repeated({{0, 0, 0}, {0, 0, 10}, {0, 0, 10}, {0, 0, 20}});
    EXPECT_EQ(repeated.points().size(), 3u);
    ExpectNear(repeated.TangentAt(10.0f), Vec3s::forward, 1e-4f);
}

class SplineFollowerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        follower = &scene().CreateGameObject("rider").AddComponent<SplineFollower>();
        follower->SetSpline(std::make_shared<const Spline>(QuarterCircle()));
        follower->onEndReached.Subscribe([this] { ++ends; });
    }
    [[nodiscard]] Vec3 position() const { return follower->transform().position(); }
    [[nodiscard]] Vec3 facing() const { return follower->transform().forward(); }

    SplineFollower* follower = nullptr;
    int ends = 0;
};

TEST_F(SplineFollowerTest, RunsForwardAtItsSpeedFacingAlongThePath) {
    follower->followSpeed = 6.0f;
    Frames(120); // 2 s: 12 units of the 31.4 long arc
    EXPECT_NEAR(follower->distance(), 12.0f, 1e-3f);
    ExpectNear(position(), OnCircle(12.0f), 0.05f);
    ExpectNear(facing(), HeadingOnCircle(12.0f), 0.03f);
    EXPECT_EQ(ends, 0);
}

TEST_F(SplineFollowerTest, RunsBackwardStillFacingAlongThePath) {
    follower->SetDistance(30.0f);
    follower->direction = FollowDirection::Backward;
    follower->followSpeed = 6.0f;
    Frames(60);
    EXPECT_NEAR(follower->distance(), 24.0f, 1e-3f);
    ExpectNear(position(), OnCircle(24.0f), 0.05f);
    ExpectNear(facing(), HeadingOnCircle(24.0f), 0.03f);
    Frames(300); // far past the start: it waits there
    EXPECT_EQ(follower->distance(), 0.0f);
    ExpectNear(position(), {0, 0, 0}, 1e-4f);
}

TEST_F(SplineFollowerTest, StopsAtTheEndAndSaysSoOnce) {
    follower->followSpeed = 30.0f;
    Frames(120);
    EXPECT_NEAR(follower->distance(), follower->spline()->length(), 1e-4f);
    ExpectNear(position(), {kRadius, 0, kRadius}, 1e-3f);
    EXPECT_EQ(ends, 1);
    // Backing off the end and coming back announces it again.
    follower->direction = FollowDirection::Backward;
    Frames(10);
    follower->direction = FollowDirection::Forward;
    Frames(30);
    EXPECT_EQ(ends, 2);
}

// A road that goes on beyond its last point: this one starts heading +z and ends heading +x,
// so the run on is along +x with the offset to its right (-z), and backward past the start it
// runs on along -z with the offset at +x.
TEST_F(SplineFollowerTest, RunningOnPastTheEndsGoesStraightAlongTheirHeadings) {
    follower->SetSpline(
        std::make_shared<const Spline>(std::vector<Vec3>{{0, 0, 0}, {0, 0, 10}, {10, 0, 20}, {20, 0, 20}}));
    follower->runsOnPastEnds = true;
    follower->offset = {1.0f, 0.0f};
    follower->followSpeed = 30.0f;
    const float length = follower->spline()->length();
    Frames(120);
    EXPECT_NEAR(follower->distance(), 60.0f, 1e-3f);
    ExpectNear(position(), {20.0f + (60.0f - length), 0, 19.0f}, 1e-3f);
    ExpectNear(facing(), Vec3s::right, 1e-3f);
    EXPECT_EQ(ends, 1);
    follower->direction = FollowDirection::Backward;
    Frames(150); // back to -15
    EXPECT_NEAR(follower->distance(), -15.0f, 1e-3f);
    ExpectNear(position(), {1.0f, 0, -15.0f}, 1e-3f);
    ExpectNear(facing(), Vec3s::forward, 1e-3f);
}

TEST_F(SplineFollowerTest, OffsetKeepsToTheRightOfThePathAndZeroSpeedHolds) {
    follower->offset = {1.5f, 0.25f};
    follower->followSpeed = 0.0f;
    follower->SetDistance(kQuarter * 0.5f); // heading (0.71, 0, 0.71): right is (0.71, 0, -0.71)
    Frames(30);
    EXPECT_NEAR(follower->distance(), kQuarter * 0.5f, 1e-4f);
    const float h = std::sqrt(0.5f);
    ExpectNear(position(), OnCircle(kQuarter * 0.5f) + Vec3(1.5f * h, 0.25f, -1.5f * h), 0.05f);
}

TEST_F(SplineFollowerTest, ANewPathStartsFromItsBeginning) {
    follower->followSpeed = 6.0f;
    Frames(60);
    follower->SetSpline(std::make_shared<const Spline>(std::vector<Vec3>{{5, 0, 0}, {5, 0, 10}, {5, 0, 20}}));
    EXPECT_EQ(follower->distance(), 0.0f);
    ExpectNear(position(), {5, 0, 0}, 1e-4f);
    Frames(60);
    ExpectNear(position(), {5, 0, 6}, 1e-3f);
    ExpectNear(facing(), Vec3s::forward, 1e-3f);
}

} // namespace
} // namespace sf::test
