/*
 * Checks how transforms combine position, rotation and scale down a parent chain, and how
 * parenting, sibling order and path lookup behave. Each test builds a small hierarchy through
 * Make, changes it, and compares the world values read back with numbers worked out by hand. World
 * values are cached and refreshed on reading, so in the later tests the order of reads and writes
 * matters: a read in the middle settles one transform while those below it may still be stale.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/scene/Scene.h"
#include "tests/engine/scene/SceneFixture.h"

namespace sf::test {
namespace {

::testing::AssertionResult Near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    // The tolerance is absolute and applies to each component separately, so one component that is
    // off by more than eps fails the whole comparison.
    if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

class TransformTest : public SceneTest {
protected:
    // Creates the object in the fixture's scene and returns its transform by reference. Names need
    // not be unique: the tests that loop over cases create the same names again on each pass.
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return scene().CreateGameObject(name, parent).transform();
    }
};

TEST_F(TransformTest, WorldFollowsParentTranslationRotationAndScale) {
    Transform& parent = Make("parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("child", &parent);
    // Scale comes first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the yaw
    // turns it to (2, 0, 0), and the parent's position moves it to (12, 0, 0).
    child.SetLocalPosition({0, 0, 1});
    // +z of the parent points along +x of the world after a 90° yaw; scale 2 doubles it.
    EXPECT_TRUE(Near(child.position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child.forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child.lossyScale(), {2, 2, 2}));

    parent.SetLocalPosition({0, 5, 0}); // the cached world matrix of the child must notice
    EXPECT_TRUE(Near(child.position(), {2, 5, 0}));
}

TEST_F(TransformTest, EachLocalAxisIsScaledThenTurnedThenMoved) {
    Transform& t = Make("t");
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalEulerAngles({0, 0, 90}); // +x turns to +y, +y to -x
    t.SetLocalScale({2, 3, 4});
    struct Case {
        Vec3 local, world;
    };
    // The three scales differ so that a wrong order shows. Local (1, 0, 0) becomes (2, 0, 0),
    // turns to (0, 2, 0) and moves to (1, 4, 3); turning before scaling would apply the y scale of
    // 3 and give (1, 5, 3).
    const Case cases[] = {
        {{0, 0, 0}, {1, 2, 3}},
        {{1, 0, 0}, {1, 4, 3}},  // x scaled by 2
        {{0, 1, 0}, {-2, 2, 3}}, // y scaled by 3
        {{0, 0, 1}, {1, 2, 7}},  // z scaled by 4
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(t.TransformPoint(c.local), c.world)) << c.local.x << c.local.y << c.local.z;
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
    struct Case {
        bool worldPositionStays;
        Vec3 expectedWorld;
        Vec3 expectedLocal;
    };
    // With true the world position (1, 1, 1) is kept, so the local x becomes 1 - 5 = -4. With
    // false the local values are kept, so the world x becomes 5 + 1 = 6.
    const Case cases[] = {
        {true, {1, 1, 1}, {-4, 1, 1}},
        {false, {6, 1, 1}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        Transform& parent = Make("parent");
        parent.SetPosition({5, 0, 0});
        Transform& child = Make("child");
        child.SetPosition({1, 1, 1});
        child.SetParent(&parent, c.worldPositionStays);
        EXPECT_TRUE(Near(child.position(), c.expectedWorld)) << c.worldPositionStays;
        EXPECT_TRUE(Near(child.localPosition(), c.expectedLocal)) << c.worldPositionStays;
        EXPECT_EQ(child.parent(), &parent);
    }
}

TEST_F(TransformTest, ReparentingUnderADescendantIsRefused) {
    Transform& a = Make("a");
    Transform& b = Make("b", &a);
    // Accepting this would close a loop, a under b under a, in which walking up the parents never
    // ends. The refusal leaves both existing links as they were.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
    Transform& parent = Make("parent");
    Transform& a = Make("a", &parent);
    Transform& b = Make("b", &parent);
    Transform& c = Make("c", &parent);
    EXPECT_EQ(&parent.GetChild(0), &a);
    EXPECT_EQ(c.GetSiblingIndex(), 2u);
    // The order goes from a, b, c to c, a, b.
    c.SetAsFirstSibling();
    EXPECT_EQ(&parent.GetChild(0), &c);
    EXPECT_EQ(a.GetSiblingIndex(), 1u);
    // An index past the end is clamped to the last place, which gives c, b, a.
    a.SetSiblingIndex(99);
    EXPECT_EQ(&parent.GetChild(2), &a);
    EXPECT_EQ(&parent.GetChild(1), &b);
}

TEST_F(TransformTest, EulerAnglesRoundTripInDegrees) {
    const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 200, 30}, {45, 270, 350}, {350, 10, 0}};
    for (const Vec3& e : cases) {
        Transform& t = Make("t");
        t.SetLocalEulerAngles(e);
        const Quat back = EulerToQuat(t.localEulerAngles());
        // Different angle triples can describe one rotation, so rotations are compared instead of
        // angles. A quaternion and its negative are the same rotation too, hence the absolute
        // value; a dot product of 1 means equal.
        EXPECT_NEAR(std::abs(glm::dot(back, t.localRotation())), 1.0f, 1e-4f) << e.x << " " << e.y << " " << e.z;
    }
}

TEST_F(TransformTest, PointsAndDirectionsConvertBothWays) {
    Transform& t = Make("t");
    t.SetPosition({1, 2, 3});
    t.SetEulerAngles({0, 90, 0});
    t.SetLocalScale({2, 1, 1});
    const Vec3 local{0.5f, 1, -2};
    // The uneven scale has to be undone as well: (0.5, 1, -2) scales to (1, 1, -2), turns to (-2,
    // 1, -1) and moves to (-1, 3, 2), and the inverse must lead back from there.
    EXPECT_TRUE(Near(t.InverseTransformPoint(t.TransformPoint(local)), local));
    EXPECT_TRUE(Near(t.TransformDirection({0, 0, 1}), {1, 0, 0}));
    EXPECT_TRUE(Near(t.InverseTransformDirection({1, 0, 0}), {0, 0, 1}));
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
    Transform& t = Make("t");
    t.SetPosition({0, 0, 0});
    t.LookAt({3, 0, 3});
    EXPECT_TRUE(Near(t.forward(), glm::normalize(Vec3(1, 0, 1))));
}

TEST_F(TransformTest, WorldVersionRisesThroughTheParent) {
    Transform& parent = Make("parent");
    Transform& child = Make("child", &parent);
    const auto before = child.worldVersion();
    parent.SetLocalPosition({1, 0, 0});
    EXPECT_GT(child.worldVersion(), before);
}

TEST_F(TransformTest, WorldVersionRisesOnEveryChangeSeenAndNotOnAnUnchangedValue) {
    Transform& parent = Make("parent");
    Transform& child = Make("child", &parent);
    const auto first = child.worldVersion();
    parent.SetLocalPosition({1, 0, 0});
    // No read happens between the two moves, so one rise in the version may stand for both.
    parent.SetLocalPosition({2, 0, 0}); // the child is still dirty from the first move
    const auto second = child.worldVersion();
    EXPECT_GT(second, first);
    parent.SetLocalPosition({3, 0, 0});
    EXPECT_GT(child.worldVersion(), second);
    const auto settled = child.worldVersion();
    // Writing back the values already held, including the default scale and rotation, must not
    // count as a change.
    parent.SetLocalPosition({3, 0, 0});
    parent.SetLocalScale({1, 1, 1});
    parent.SetLocalRotation(kIdentityRotation);
    EXPECT_EQ(child.worldVersion(), settled);
}

TEST_F(TransformTest, GrandchildFollowsChangesMadeWhileItsParentWasAlreadyDirty) {
    Transform& root = Make("root");
    Transform& arm = Make("arm", &root);
    Transform& hand = Make("hand", &arm);
    hand.SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(Near(hand.position(), {0, 0, 1}));
    root.SetLocalPosition({5, 0, 0});
    EXPECT_TRUE(Near(arm.position(), {5, 0, 0})); // the arm is clean again, the hand still dirty
    // The hand has been stale since the first root move, yet it must still pick up both of these:
    // (7, 0, 0) + (0, 2, 0) + (0, 0, 1) = (7, 2, 1).
    arm.SetLocalPosition({0, 2, 0});
    root.SetLocalPosition({7, 0, 0});
    EXPECT_TRUE(Near(hand.position(), {7, 2, 1}));
}

TEST_F(TransformTest, FindByChildPath) {
    Transform& root = Make("root");
    Transform& arm = Make("Arm", &root);
    Transform& hand = Make("Hand", &arm);
    EXPECT_EQ(root.Find("Arm"), &arm);
    EXPECT_EQ(root.Find("Arm/Hand"), &hand);
    // Each path step names a direct child, so a grandchild is not found by its bare name.
    EXPECT_EQ(root.Find("Hand"), nullptr);
}

} // namespace
} // namespace sf::test
