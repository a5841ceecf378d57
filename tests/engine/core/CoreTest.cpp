/*
 * Checks the engine's basic helpers: seeded random numbers, the frame and fixed-step clocks, angle
 * and interpolation maths, box against segment, and colour parsing. Many cases sit in small tables
 * of input and expected result, run through one loop. Random and Time are called through static
 * functions whose state lasts between calls, so those tests first seed the generator or create an
 * Engine, and the order of their calls matters.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <limits>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"

namespace sf::test {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    Random::Seed(42);
    const float a1 = Random::value();
    const int b1 = Random::Range(0, 100);
    // Seeding again restarts the sequence, so the same calls must follow in the same order to give
    // equal results.
    Random::Seed(42);
    EXPECT_EQ(Random::value(), a1);
    EXPECT_EQ(Random::Range(0, 100), b1);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random::Seed(7);
    // Staying in range is not enough: both ends must turn up too. For whole numbers the upper
    // bound is left out, so Range(3, 6) gives at most 5.
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 5000; ++i) {
        const int n = Random::Range(3, 6);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 6);
        sawMin |= n == 3;
        sawMaxMinusOne |= n == 5;
        const float f = Random::Range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
        ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    EXPECT_EQ(Random::Range(5, 5), 5); // empty range gives its start
}

TEST(TimeTest, TheFixedStepCanBeShortenedWithinItsBounds) {
    const Engine engine;
    struct Case {
        float asked, used;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Half the usual step is taken as asked, 0 is raised to the smallest step, and 1 second is cut
    // down to the usual one. NaN fails every comparison, so it needs an outcome of its own.
    const Case cases[] = {{0.5f / 60.0f, 0.5f / 60.0f},
                          {0.0f, Clock::kSmallestFixedDeltaTime},
                          {1.0f, Time::fixedDeltaTime},
                          {nan, Time::fixedDeltaTime}};
    for (const Case& c : cases) {
        Time::SetFixedStep(c.asked);
        EXPECT_FLOAT_EQ(Time::fixedStep(), c.used) << c.asked;
        // Between Begin and End deltaTime reads the fixed step instead of the frame's, so the two
        // calls must be paired.
        Time::BeginFixedStep();
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.used) << "what a fixed step reads";
        Time::EndFixedStep();
    }
}

TEST(TimeTest, ScaledAndUnscaledClocks) {
    const Engine engine;
    Time::BeginFrame(0.1f);
    Time::SetTimeScale(0.5f);
    Time::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // The first frame ran at full speed and the second at half: 0.1 + 0.05 = 0.15, against 0.2
    // unscaled.
    EXPECT_FLOAT_EQ(Time::time(), 0.15f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
    EXPECT_EQ(Time::frameCount(), 2);
    Time::BeginFixedStep();
    // The time scale of 0.5 does not shorten a fixed step.
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::fixedDeltaTime);
    Time::EndFixedStep();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::BeginFrame(10.0f); // a stall is clamped
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime);
}

TEST(MathTest, MoveTowardsNeverOvershoots) {
    struct Case {
        float current, target, delta, expected;
    };
    // The second case would pass its target by 20 and stops on it; the third moves downwards
    // although the delta is positive.
    const Case cases[] = {{0, 10, 3, 3}, {0, 10, 30, 10}, {10, 0, 4, 6}, {5, 5, 1, 5}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(MoveTowards(c.current, c.target, c.delta), c.expected);
    EXPECT_EQ(MoveTowards(Vec3(0), Vec3(0, 0, 1), 5.0f), Vec3(0, 0, 1));
}

TEST(MathTest, EulerConventionYawPitchRoll) {
    // Yaw turns forward towards +x; pitch turns it down (towards -y).
    const Vec3 yawed = EulerToQuat({0, 90, 0}) * Vec3s::forward;
    const Vec3 pitched = EulerToQuat({90, 0, 0}) * Vec3s::forward;
    EXPECT_TRUE(glm::all(glm::epsilonEqual(yawed, Vec3(1, 0, 0), 1e-5f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(pitched, Vec3(0, -1, 0), 1e-5f)));
    // The pitch of 20 keeps clear of 90, where yaw and roll can no longer be told apart.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(QuatToEuler(EulerToQuat({20, 30, 40})), Vec3(20, 30, 40), 1e-3f)));
}

TEST(MathTest, AnglesAndRepeat) {
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Repeat(370, 360), 10);
    // A plain remainder would keep the sign and give -10.
    EXPECT_FLOAT_EQ(Repeat(-10, 360), 350);
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
    // An empty range gives 0 rather than a division by zero.
    EXPECT_FLOAT_EQ(InverseLerp(2, 2, 3), 0.0f);
}

TEST(BoundsTest, SegmentsThroughBesideAndEndingInsideTheBox) {
    const Bounds box{{-1.0f, 0.0f, -1.0f}, {1.0f, 2.0f, 1.0f}};
    struct Case {
        const char* what;
        Vec3 a, b;
        bool hits;
    };
    // Touching counts as a hit: the near face is at z = -1, so ending there hits and ending at
    // -1.5 does not. Parallel segments and single points have no length along some axis, which a
    // division by that length would not survive.
    const Case cases[] = {
        {"straight through", {0, 1, -5}, {0, 1, 5}, true},
        {"diagonally through", {-3, 3, -3}, {3, -1, 3}, true},
        {"from inside", {0, 1, 0}, {0, 10, 0}, true},
        {"wholly inside", {0.1f, 1, 0}, {0.2f, 1.1f, 0}, true},
        {"ending on a face", {0, 1, -5}, {0, 1, -1}, true},
        {"stopping short", {0, 1, -5}, {0, 1, -1.5f}, false},
        {"starting past it", {0, 1, 1.5f}, {0, 1, 5}, false},
        {"passing beside, parallel", {1.5f, 1, -5}, {1.5f, 1, 5}, false},
        {"passing over a corner", {-3, 2.5f, 0}, {0, 2.5f, -3}, false},
        {"a point outside", {0, 3, 0}, {0, 3, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.IntersectsSegment(c.a, c.b), c.hits) << c.what;
        EXPECT_EQ(box.IntersectsSegment(c.b, c.a), c.hits) << c.what << ", reversed";
    }
}

TEST(ColorTest, ParsesHexAndNames) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // Six digits mean full alpha, and eight carry it in the last two: 80 is 128. Names match in
    // either case.
    const Case cases[] = {
        {"#FF0000", Color(1, 0, 0, 1)},
        {"#00ff0080", Color::FromBytes(0, 255, 0, 128)},
        {"yellow", Color::FromBytes(255, 255, 0)},
        {"Orange", Color::FromBytes(255, 128, 0)},
        {"#12345", std::nullopt},
        {"#GG0000", std::nullopt},
        {"nocolour", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Color::Parse(c.text), c.expected) << c.text;
}

} // namespace
} // namespace sf::test
