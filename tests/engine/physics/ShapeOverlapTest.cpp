/*
 * Checks ColliderShape::Overlaps() for boxes, spheres and capsules without a scene or physics
 * world. The small builders fill in a shape, and a table of named pairs, many just short of or
 * just past touching, is run through the test in both argument orders. A second test places
 * capsules and boxes at random and compares the answer with a distance measured by brute force.
 * That measurement is approximate, so placements too close to touching are skipped and the number
 * of remaining ones is checked at the end.
 */
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>

#include "engine/physics/ColliderShape.h"

namespace sf::test {
namespace {

using Kind = ColliderShape::Kind;

// The default half extents make a unit cube, so an unrotated one has its faces 0.5 from the
// centre, its edges at 0.707 and its corners at 0.866.
ColliderShape Box(const Vec3& position, const Vec3& halfExtents = Vec3(0.5f),
                  const Quat& rotation = kIdentityRotation) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.position = position;
    s.halfExtents = halfExtents;
    s.rotation = rotation;
    return s;
}

ColliderShape Sphere(const Vec3& position, float radius) {
    ColliderShape s;
    s.kind = Kind::Sphere;
    s.position = position;
    s.radius = radius;
    return s;
}

// Axis along the rotated local y.
ColliderShape Capsule(const Vec3& position, float radius, float halfHeight,
                      const Quat& rotation = kIdentityRotation) {
    ColliderShape s;
    s.kind = Kind::Capsule;
    s.position = position;
    s.radius = radius;
    // Half the length of the axis alone, without the round caps. A capsule with radius 0.5 and
    // half height 0.5 reaches 1.0 from its centre, which is why one centred at y = 1.49 touches a
    // unit box and one at 1.51 does not.
    s.halfHeight = halfHeight;
    s.rotation = rotation;
    return s;
}

// A quarter turn about x carries the capsule's axis from y to z, parallel to a vertical-profile
// box edge at x = y = 0.5.
const Quat kAlongZ = AngleAxis(90.0f, Vec3s::right);

// One pair and its expected answer. The numbers come from the touching distance. A sphere at (0.6,
// 0.6, 0) is 0.141 from the box edge at (0.5, 0.5), so radius 0.15 overlaps and 0.13 does not. Two
// boxes turned edge to edge touch at 0.707 + 0.707 = 1.414, so 1.40 overlaps and 1.43 does not.
// Capsules end to end touch at 2 * (1.0 + 0.2) = 2.4, so 2.39 overlaps.
struct OverlapCase {
    const char* name;
    ColliderShape a, b;
    bool overlaps;
};

class ShapeOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

// Mixed pairs can be asked from either side, and the answer must not depend on which shape is the
// receiver.
TEST_P(ShapeOverlapTest, BothOrders) {
    EXPECT_EQ(GetParam().a.Overlaps(GetParam().b), GetParam().overlaps);
    EXPECT_EQ(GetParam().b.Overlaps(GetParam().a), GetParam().overlaps);
}

// Pairs set 0.01 to either side of touching, where a rounded or approximate test would slip.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeOverlapTest,
    ::testing::Values(
        OverlapCase{"BoxFaceToFaceSunk", Box(Vec3(0.0f)), Box(Vec3(0.99f, 0.3f, 0.0f)), true},
        OverlapCase{"BoxFaceToFaceApart", Box(Vec3(0.0f)), Box(Vec3(1.01f, 0.3f, 0.0f)), false},
        OverlapCase{"BoxCornersNearlyMeet", Box(Vec3(0.0f)), Box(Vec3(1.01f, 1.01f, 1.01f)), false},
        OverlapCase{
            "BoxEdgeOnFaceSunk", Box(Vec3(0.0f)),
            Box(Vec3(0.5f + std::sqrt(0.5f) - 0.01f, 0.0f, 0.0f), Vec3(0.5f), AngleAxis(45.0f, Vec3s::up)),
            true},
        OverlapCase{
            "BoxEdgeOnFaceApart", Box(Vec3(0.0f)),
            Box(Vec3(0.5f + std::sqrt(0.5f) + 0.01f, 0.0f, 0.0f), Vec3(0.5f), AngleAxis(45.0f, Vec3s::up)),
            false},
        // Crossed edges: only the axis across both edges separates them.
        OverlapCase{"BoxEdgeAcrossEdgeSunk", Box(Vec3(0.0f), Vec3(0.5f), AngleAxis(45.0f, Vec3s::forward)),
                    Box(Vec3(1.40f, 0.0f, 0.0f), Vec3(0.5f), AngleAxis(45.0f, Vec3s::up)), true},
        OverlapCase{"BoxEdgeAcrossEdgeApart", Box(Vec3(0.0f), Vec3(0.5f), AngleAxis(45.0f, Vec3s::forward)),
                    Box(Vec3(1.43f, 0.0f, 0.0f), Vec3(0.5f), AngleAxis(45.0f, Vec3s::up)), false},
        OverlapCase{"BoxInsideBox", Box(Vec3(0.0f), Vec3(5.0f)), Box(Vec3(1.0f), Vec3(0.1f)), true},
        OverlapCase{"SphereOnBoxFace", Box(Vec3(0.0f)), Sphere(Vec3(0.0f, 0.79f, 0.0f), 0.3f), true},
        OverlapCase{"SphereByBoxCornerSunk", Box(Vec3(0.0f)), Sphere(Vec3(0.6f, 0.6f, 0.0f), 0.15f), true},
        OverlapCase{"SphereByBoxCornerApart", Box(Vec3(0.0f)), Sphere(Vec3(0.6f, 0.6f, 0.0f), 0.13f), false},
        // Turned, the box shows a face where its corner was: 0.8485 - 0.5 from the centre.
        OverlapCase{"SphereByTurnedBoxFaceSunk",
                    Box(Vec3(0.0f), Vec3(0.5f), AngleAxis(45.0f, Vec3s::forward)),
                    Sphere(Vec3(0.6f, 0.6f, 0.0f), 0.36f), true},
        OverlapCase{"SphereByTurnedBoxFaceApart",
                    Box(Vec3(0.0f), Vec3(0.5f), AngleAxis(45.0f, Vec3s::forward)),
                    Sphere(Vec3(0.6f, 0.6f, 0.0f), 0.34f), false},
        OverlapCase{"SphereInsideBox", Box(Vec3(0.0f), Vec3(3.0f)), Sphere(Vec3(0.5f), 0.1f), true},
        OverlapCase{"CapsuleAlongBoxEdgeSunk", Box(Vec3(0.0f)),
                    Capsule(Vec3(0.6f, 0.6f, 0.0f), 0.15f, 1.0f, kAlongZ), true},
        OverlapCase{"CapsuleAlongBoxEdgeApart", Box(Vec3(0.0f)),
                    Capsule(Vec3(0.6f, 0.6f, 0.0f), 0.13f, 1.0f, kAlongZ), false},
        OverlapCase{"CapsuleEndAtBoxFace", Box(Vec3(0.0f)), Capsule(Vec3(0.0f, 1.49f, 0.0f), 0.5f, 0.5f),
                    true},
        OverlapCase{"CapsuleEndAboveBoxFace", Box(Vec3(0.0f)), Capsule(Vec3(0.0f, 1.51f, 0.0f), 0.5f, 0.5f),
                    false},
        OverlapCase{"CapsuleThroughBox", Box(Vec3(0.0f)), Capsule(Vec3(0.0f), 0.01f, 5.0f), true},
        OverlapCase{"SpheresSunk", Sphere(Vec3(0.0f), 1.0f), Sphere(Vec3(1.49f, 0.0f, 0.0f), 0.5f), true},
        OverlapCase{"SpheresApart", Sphere(Vec3(0.0f), 1.0f), Sphere(Vec3(1.51f, 0.0f, 0.0f), 0.5f), false},
        OverlapCase{"SphereBesideCapsuleSunk", Sphere(Vec3(0.69f, 0.8f, 0.0f), 0.2f),
                    Capsule(Vec3(0.0f), 0.5f, 1.0f), true},
        OverlapCase{"SphereBeyondCapsuleEnd", Sphere(Vec3(0.0f, 1.71f, 0.0f), 0.2f),
                    Capsule(Vec3(0.0f), 0.5f, 1.0f), false},
        OverlapCase{"CapsulesCrossedSunk", Capsule(Vec3(0.0f), 0.2f, 1.0f),
                    Capsule(Vec3(0.0f, 0.0f, 0.39f), 0.2f, 1.0f, AngleAxis(90.0f, Vec3s::forward)), true},
        OverlapCase{"CapsulesCrossedApart", Capsule(Vec3(0.0f), 0.2f, 1.0f),
                    Capsule(Vec3(0.0f, 0.0f, 0.41f), 0.2f, 1.0f, AngleAxis(90.0f, Vec3s::forward)), false},
        OverlapCase{"CapsulesEndToEnd", Capsule(Vec3(0.0f), 0.2f, 1.0f),
                    Capsule(Vec3(0.0f, 2.39f, 0.0f), 0.2f, 1.0f), true},
        OverlapCase{"CapsulesSideBySideApart", Capsule(Vec3(0.0f), 0.2f, 1.0f),
                    Capsule(Vec3(0.41f, 0.5f, 0.0f), 0.2f, 1.0f), false}),
    [](const auto& param) { return std::string(param.param.name); });

// Capsule against box in random placements, checked against the distance sampled densely
// along the capsule's axis (1,500 points, at most 0.002 apart); placements closer to touching
// than the sampling can tell are left out.
TEST(ShapeOverlapSampledTest, CapsuleAgainstTurnedBoxMatchesSampling) {
    // A fixed seed repeats the same placements from run to run. They can still differ between
    // toolchains, since the standard leaves open how the distribution maps the numbers and in
    // which order the arguments below are evaluated.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    auto vec = [&](float scale) { return Vec3(unit(random), unit(random), unit(random)) * scale; };
    int checked = 0;
    for (int i = 0; i < 800; ++i) {
        const Quat boxTurn = glm::normalize(Quat(unit(random), unit(random), unit(random), unit(random)));
        // Taking absolute values and adding 0.1 keeps the half extents between 0.1 and 1.1, never
        // negative or flat.
        const ColliderShape box = Box(vec(0.5f), glm::abs(vec(1.0f)) + Vec3(0.1f), boxTurn);
        const Quat capsuleTurn = glm::normalize(Quat(unit(random), unit(random), unit(random), unit(random)));
        const ColliderShape capsule = Capsule(vec(2.5f), 0.05f + 0.5f * std::abs(unit(random)),
                                              1.5f * std::abs(unit(random)), capsuleTurn);

        // From the capsule's centre to one end of its axis; the other end is the same vector
        // negated.
        const Vec3 half = capsule.rotation * Vec3(0.0f, capsule.halfHeight, 0.0f);
        float nearest = 1e9f;
        for (int k = 0; k <= 1500; ++k) {
            // Runs from one end at k = 0 through the centre at k = 750 to the other end at k =
            // 1500.
            const Vec3 p = capsule.position - half + half * (2.0f * static_cast<float>(k) / 1500.0f);
            const Vec3 local = glm::inverse(box.rotation) * (p - box.position);
            // In the box's own frame, each coordinate counts just by how far it sticks out past
            // the half extent. For half extents of 0.5 the point (0.6, 0.6, 0) leaves (0.1, 0.1,
            // 0), a distance of 0.141. A point inside leaves zero.
            nearest = std::min(nearest, glm::length(glm::max(glm::abs(local) - box.halfExtents, Vec3(0.0f))));
        }
        // Samples can miss the nearest point by at most half their spacing, about 0.001, so the
        // measured distance may come out slightly too large. Outside this band the error cannot
        // flip the expected answer.
        if (std::abs(nearest - capsule.radius) < 2e-3f) continue;
        ++checked;
        EXPECT_EQ(box.Overlaps(capsule), nearest <= capsule.radius)
            << "placement " << i << ", gap " << nearest - capsule.radius;
    }
    // Keeps the test from passing on skipped placements: at most 99 of the 800 may fall in the
    // band.
    EXPECT_GT(checked, 700);
}

} // namespace
} // namespace sf::test
