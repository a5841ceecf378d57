/*
 * Runs tweens on real transforms in a scene, steps frames of known length and compares position,
 * rotation or scale with values worked out by hand. Rotations are compared by the angle between
 * them, since different quaternions and Euler angles can describe the same turn. Checks on the way
 * to the end allow a small tolerance, while many end values must match exactly, so that rounding
 * does not pile up in objects that are tweened again and again. A moving component stands in for
 * other code that writes to the same transform.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Transform.h"
#include "tests/engine/tween/TweenFixture.h"

namespace sf::test {
namespace {

// Degrees between two rotations (either sign of a quaternion is the same rotation).
float AngleBetween(const Quat& a, const Quat& b) {
    // The dot product is the cosine of half the angle: for a 90 degree turn it is 0.7071, acos
    // gives 45 and doubling gives 90. Rounding can push it just above 1, where acos would return
    // NaN, hence the min.
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTweenTest : public TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        // Tests that set no ease of their own rely on this to expect a quarter of the way after a
        // quarter of the time.
        Tweens::SetDefaultEase(Ease::Linear);
    }
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return scene().CreateGameObject(name, parent).transform();
    }
};

// Moves forward one unit a second, as a runner would while a tween steers it sideways.
class Runner : public Component {
public:
    void Update() override { transform().Translate(Vec3(0, 0, Time::deltaTime()), Space::World); }
};

// [SECTION] moves

TEST_F(TransformTweenTest, MovesInWorldOrLocalSpaceUnderATurnedScaledParent) {
    Transform& parent = Make("parent");
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(EulerToQuat({0, 90, 0}));
    parent.SetLocalScale(Vec3(2.0f));
    Transform& world = Make("world", &parent);
    Transform& local = Make("local", &parent);
    world.SetLocalPosition({1, 0, 0});
    const Vec3 from = world.position();
    Tweens::Move(world, {0, 5, 0}, 1.0f);
    Tweens::LocalMove(local, {3, 0, 0}, 1.0f);
    Frames(2, 0.25f);
    ExpectNear(world.position(), (from + Vec3(0, 5, 0)) * 0.5f); // a straight line in the world
    Frames(2, 0.25f);
    // A world position passes through the turned, scaled parent and back, so it is compared with a
    // tolerance. The local one is written as it is and must match exactly.
    ExpectNear(world.position(), {0, 5, 0});
    EXPECT_EQ(local.localPosition(), Vec3(3, 0, 0));
}

TEST_F(TransformTweenTest, AOneAxisMoveLeavesTheOtherAxesToOthers) {
    Transform& rig = Make("rig");
    rig.gameObject().AddComponent<Runner>();
    rig.SetPosition({-2, 1, 0});
    Tweens::MoveX(rig, 4.0f, 1.0f);
    // The rig has no parent, so its local y is also its world y. This move ends halfway through
    // the other one and must keep its value afterwards.
    Tweens::LocalMoveY(rig, 3.0f, 0.5f);
    Frames(4, 0.25f);
    EXPECT_EQ(rig.position().x, 4.0f);
    EXPECT_EQ(rig.position().y, 3.0f);
    // Four frames of 0.25 s at one unit a second. A MoveX that wrote back a whole position stored
    // at its start would hold z at 0.
    EXPECT_FLOAT_EQ(rig.position().z, 1.0f); // the runner's second of travel survived
}

TEST_F(TransformTweenTest, RelativeMovesAddToWhereTheObjectIs) {
    Transform& t = Make("t");
    t.SetPosition({1, 2, 3});
    Tweens::MoveZ(t, 56.0f, 1.0f).SetRelative();
    Tweens::Scale(t, 0.5f, 1.0f).SetRelative();
    Frames(4, 0.25f);
    // The target is an offset here: 3 + 56 = 59 for z, and 1 + 0.5 = 1.5 for the scale below.
    EXPECT_EQ(t.position(), Vec3(1, 2, 59));
    EXPECT_EQ(t.localScale(), Vec3(1.5f));
}

TEST_F(TransformTweenTest, ScalesUniformlyOrPerAxis) {
    Transform& a = Make("a");
    Transform& b = Make("b");
    Tweens::Scale(a, 0.0f, 0.5f).SetEase(Ease::InSine);
    Tweens::Scale(b, Vec3(1.5f, 1, 2), 0.5f);
    Frame(0.25f);
    // Halfway from the initial scale of 1 to 2.
    EXPECT_FLOAT_EQ(b.localScale().z, 1.5f);
    Frame(0.25f);
    EXPECT_EQ(a.localScale(), Vec3(0.0f));
    EXPECT_EQ(b.localScale(), Vec3(1.5f, 1, 2));
}

// [SECTION] rotations

struct TurnCase {
    const char* name;
    Vec3 to;
    RotateMode mode;
    // Expected Euler angles after a quarter and half of the time. A turn to -200 the short way is
    // a turn to +160, so it passes 40 and 80. A full 720 is at 360 by half time, which looks like
    // no turn at all.
    Vec3 atQuarter, atHalf;
};

const TurnCase kTurns[] = {
    {"full way -200", {0, 0, -200}, RotateMode::FullWay, {0, 0, -50}, {0, 0, -100}},
    {"short way -200", {0, 0, -200}, RotateMode::ShortWay, {0, 0, 40}, {0, 0, 80}},
    {"full way 720", {0, 720, 0}, RotateMode::FullWay, {0, 180, 0}, {0, 0, 0}},
    {"short way 720", {0, 720, 0}, RotateMode::ShortWay, {0, 0, 0}, {0, 0, 0}},
};

TEST_F(TransformTweenTest, FullWayTurnsPastHalfATurnWhereShortWayTakesTheShortestTurn) {
    for (const TurnCase& c : kTurns) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so that the turn starts from no rotation.
        Transform& t = Make("t");
        Tweens::LocalRotate(t, c.to, 1.0f, c.mode);
        Frame(0.25f);
        EXPECT_LT(AngleBetween(t.localRotation(), EulerToQuat(c.atQuarter)), 0.01f);
        Frame(0.25f);
        EXPECT_LT(AngleBetween(t.localRotation(), EulerToQuat(c.atHalf)), 0.01f);
        Frames(2, 0.25f);
        EXPECT_LT(AngleBetween(t.localRotation(), EulerToQuat(c.to)), 0.01f);
    }
}

TEST_F(TransformTweenTest, WorldRotationsReachTheirTargetUnderATurnedParent) {
    Transform& parent = Make("parent");
    parent.SetRotation(EulerToQuat({30, 45, 0}));
    Transform& child = Make("child", &parent);
    // OutBack swings past the target on the way, yet has to finish on it. The parent's turn must
    // be taken out of the local rotation for the world rotation to be right.
    Tweens::Rotate(child, {0, 180, 0}, 0.5f).SetEase(Ease::OutBack);
    Frames(2, 0.25f);
    EXPECT_LT(AngleBetween(child.rotation(), EulerToQuat({0, 180, 0})), 0.01f);
}

TEST_F(TransformTweenTest, AddedTurnsUseTheObjectsOwnAxesOrTheWorlds) {
    Transform& own = Make("own");
    Transform& world = Make("world");
    const Quat start = EulerToQuat({0, 90, 0});
    own.SetRotation(start);
    world.SetRotation(start);
    Tweens::Rotate(own, {90, 0, 0}, 1.0f, RotateMode::AddLocal);
    Tweens::Rotate(world, {90, 0, 0}, 1.0f, RotateMode::AddWorld);
    Frames(4, 0.25f);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    // The start of 90 degrees about y makes the two differ, which the last check confirms.
    EXPECT_LT(AngleBetween(own.rotation(), start * EulerToQuat({90, 0, 0})), 0.01f);
    EXPECT_LT(AngleBetween(world.rotation(), EulerToQuat({90, 0, 0}) * start), 0.01f);
    EXPECT_GT(AngleBetween(own.rotation(), world.rotation()), 1.0f);
}

TEST_F(TransformTweenTest, AnEndlessSpinGoesOnIncrementallyOrStartsOver) {
    Transform& spinner = Make("spinner");
    Transform& restarter = Make("restarter");
    Tweens::LocalRotate(spinner, {0, 90, 0}, 1.0f, RotateMode::AddLocal).SetLoops(-1, LoopType::Incremental);
    Tweens::LocalRotate(restarter, {0, 90, 0}, 1.0f, RotateMode::AddLocal).SetLoops(-1);
    Frames(10, 0.25f);
    // After 2.5 s the incremental spin has added 2.5 * 90 = 225 degrees. The restarting one is
    // halfway through its third loop, at 45.
    EXPECT_LT(AngleBetween(spinner.localRotation(), AngleAxis(225, Vec3s::up)), 0.01f);
    EXPECT_LT(AngleBetween(restarter.localRotation(), AngleAxis(45, Vec3s::up)), 0.01f);
    Frames(400, 0.25f); // 102.5 s: 9225 degrees
    // 9225 is 25 full turns and 225 degrees. The tolerance is wider because the angle has grown
    // large.
    EXPECT_LT(AngleBetween(spinner.localRotation(), AngleAxis(225, Vec3s::up)), 0.05f);
}

// [SECTION] punches, shakes and jumps

TEST_F(TransformTweenTest, PunchesPeakAtThePunchAndReturnExactlyToTheOrigin) {
    Transform& t = Make("t");
    const Vec3 position(1, 2, 3), scale(1, 2, 1);
    const Quat rotation = EulerToQuat({10, 20, 30});
    t.SetLocalPosition(position);
    t.SetLocalScale(scale);
    t.SetLocalRotation(rotation);
    // With the last two arguments at 0 the punch is a single move out and back, so its peak falls
    // at half of the 0.5 s.
    Tweens::PunchPosition(t, {0, 50, 0}, 0.5f, 0, 0);
    Tweens::PunchScale(t, Vec3(0.4f), 0.5f, 0, 0);
    Tweens::PunchRotation(t, {0, 0, 30}, 0.5f, 0, 0);
    Frame(0.25f);
    ExpectNear(t.localPosition(), position + Vec3(0, 50, 0));
    ExpectNear(t.localScale(), scale + Vec3(0.4f));
    EXPECT_LT(AngleBetween(t.localRotation(), rotation * EulerToQuat({0, 0, 30})), 0.01f);
    Frame(0.25f);
    // Exact on purpose: a small error left by each punch would make a repeatedly punched object
    // drift.
    EXPECT_EQ(t.localPosition(), position);
    EXPECT_EQ(t.localScale(), scale);
    EXPECT_EQ(t.localRotation(), rotation);
}

TEST_F(TransformTweenTest, AnElasticPunchSwingsBackPastTheOrigin) {
    Transform& t = Make("t");
    Tweens::PunchScale(t, Vec3(0.1f), 0.3f, 10, 1);
    float lowest = 1.0f, highest = 1.0f;
    // 18 frames of 1/60 s cover the 0.3 s of the punch, so the last check sees the finished state.
    for (int i = 0; i < 18; ++i) {
        Frame(1.0f / 60.0f);
        lowest = std::min(lowest, t.localScale().x);
        highest = std::max(highest, t.localScale().x);
    }
    EXPECT_GT(highest, 1.05f);
    // The scale starts at 1 and is punched upwards, so a value below 1 can only come from the
    // swing back.
    EXPECT_LT(lowest, 0.97f);
    EXPECT_EQ(t.localScale(), Vec3(1.0f));
}

TEST_F(TransformTweenTest, ShakesStayWithinTheirStrengthAndReturnToTheOrigin) {
    Transform& t = Make("t");
    const Vec3 origin(1, 2, 3);
    t.SetLocalPosition(origin);
    Tweens::ShakePosition(t, 0.8f, 2.0f, 25, 90, true);
    Tweens::ShakeRotation(t, 0.4f, Vec3(0, 0, 15), 10, 0, true);
    bool moved = false;
    // 48 frames cover the 0.8 s position shake. The rotation shake ends after 24 of them and must
    // then stay at the origin.
    for (int i = 0; i < 48; ++i) {
        Frame(1.0f / 60.0f);
        const Vec3 offset = t.localPosition() - origin;
        for (int axis = 0; axis < 3; ++axis)
            ASSERT_LE(std::abs(offset[axis]), 2.0f + 1e-4f) << "frame " << i;
        ASSERT_LE(AngleBetween(t.localRotation(), kIdentityRotation), 15.0f + 1e-3f);
        // Keeps the test from passing with a shake that does nothing, which would satisfy all the
        // limits.
        moved = moved || glm::length(offset) > 0.5f;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(t.localPosition(), origin);
    EXPECT_EQ(t.localRotation(), kIdentityRotation);
}

TEST_F(TransformTweenTest, TheSameSeedShakesTheSameWay) {
    auto record = [this](std::uint64_t seed) {
        // Seeding comes before the tween is made, so that whatever it draws comes from this seed.
        Random::Seed(seed);
        Transform& t = Make("t");
        Tweens::ShakePosition(t, 0.5f, 1.0f, 20);
        std::vector<Vec3> path;
        // 30 frames use up the 0.5 s of the shake, so one recording is over before the next begins
        // and cannot draw from its random numbers.
        for (int i = 0; i < 30; ++i) {
            Frame(1.0f / 60.0f);
            path.push_back(t.localPosition());
        }
        return path;
    };
    const std::vector<Vec3> first = record(1234);
    EXPECT_EQ(record(1234), first);
    EXPECT_NE(record(4321), first);
}

struct JumpCase {
    int count;
    // The 12 frames are split evenly among the hops, with the peak in the middle of each: two hops
    // of 6 frames peak at 3 and 9 and land at 6. The landing on frame 12 is not listed because the
    // end position is checked by itself.
    std::vector<int> peaks, landings; // frames of 0.1 s into a 1.2 s jump
};

TEST_F(TransformTweenTest, JumpsHopToTheirPowerAndLandOnTheEnd) {
    const JumpCase cases[] = {{1, {6}, {}}, {2, {3, 9}, {6}}, {3, {2, 6, 10}, {4, 8}}};
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.count);
        Transform& t = Make("t");
        t.SetPosition({0, 1, 0});
        Tweens::Jump(t, {6, 1, 12}, 2.5f, c.count, 1.2f);
        for (int frame = 1; frame <= 12; ++frame) {
            Frame(0.1f);
            const float along = static_cast<float>(frame) / 12.0f;
            // The sideways movement is linear over the whole jump and does not pause at the
            // landings.
            EXPECT_NEAR(t.position().x, 6.0f * along, 1e-4f) << "frame " << frame;
            const bool peak = std::find(c.peaks.begin(), c.peaks.end(), frame) != c.peaks.end();
            const bool landing = std::find(c.landings.begin(), c.landings.end(), frame) != c.landings.end();
            if (peak || landing) {
                // The jump starts and ends at height 1, so a power of 2.5 puts each peak at 3.5.
                EXPECT_NEAR(t.position().y, peak ? 3.5f : 1.0f, 1e-4f) << "frame " << frame;
            }
            ASSERT_LE(t.position().y, 3.5f + 1e-4f);
        }
        EXPECT_EQ(t.position(), Vec3(6, 1, 12));
    }
}

TEST_F(TransformTweenTest, ALocalJumpLandsOnItsLocalEndWhileTheParentMoves) {
    Transform& parent = Make("player");
    parent.gameObject().AddComponent<Runner>();
    Transform& reward = Make("reward", &parent);
    reward.SetLocalPosition({2, 0, 5});
    Tweens::LocalJump(reward, Vec3(0.0f), 3.0f, 1, 0.5f);
    Frame(0.25f);
    // The parent has moved 0.25 along z by now. A jump worked out in world space would miss the
    // local end checked below.
    EXPECT_NEAR(reward.localPosition().y, 3.0f, 1e-5f);
    Frame(0.25f);
    EXPECT_EQ(reward.localPosition(), Vec3(0.0f));
}

} // namespace
} // namespace sf::test
