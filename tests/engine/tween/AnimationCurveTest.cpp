/*
 * Checks curve evaluation against values worked out from the keys: the shape between two keys, the
 * values outside them, and how the key list is kept. Evaluate takes a time on the curve's own
 * axis, while EvaluateFraction takes a share of the span between the first and last key.
 */
#include <gtest/gtest.h>

#include "engine/tween/AnimationCurve.h"

namespace sf::test {
namespace {

TEST(AnimationCurveTest, LinearTangentsGiveAStraightLine) {
    const AnimationCurve line = AnimationCurve::Linear(0, 2, 4, 10);
    // The slope is (10 - 2) / (4 - 0) = 2, starting from 2.
    for (float t : {0.0f, 1.0f, 2.5f, 4.0f})
        EXPECT_NEAR(line.Evaluate(t), 2.0f + 2.0f * t, 1e-5f) << t;
}

TEST(AnimationCurveTest, FlatTangentsGiveTheSmoothStep) {
    const AnimationCurve s = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(s.Evaluate(0.25f), 0.15625f); // 3t^2 - 2t^3
    EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(s.Evaluate(0.75f), 0.84375f);
}

TEST(AnimationCurveTest, HoldsTheEndValuesOutsideItsKeys) {
    const AnimationCurve c = AnimationCurve::Linear(1, 5, 2, 7);
    EXPECT_EQ(c.Evaluate(-3.0f), 5.0f);
    EXPECT_EQ(c.Evaluate(9.0f), 7.0f);
    EXPECT_EQ(c.Evaluate(2.0f), 7.0f);
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    // The key's slope of 1 is not extended: that would give 4 - 3 = 1 at time 0.
    EXPECT_EQ(AnimationCurve({{3, 4, 1, 1}}).Evaluate(0.0f), 4.0f);
    EXPECT_EQ(AnimationCurve({{3, 4, 1, 1}}).EvaluateFraction(0.5f), 4.0f);
}

TEST(AnimationCurveTest, KeysAreSortedAndAKeyAtTheSameTimeReplaces) {
    AnimationCurve c{{1, 10, 0, 0}, {0, 0, 0, 0}};
    ASSERT_EQ(c.keys().size(), 2u);
    EXPECT_EQ(c.keys().front().time, 0.0f);
    c.AddKey({0.5f, 99, 0, 0});
    c.AddKey({0.5f, 5, 0, 0});
    ASSERT_EQ(c.keys().size(), 3u);
    EXPECT_EQ(c.Evaluate(0.5f), 5.0f);
}

TEST(AnimationCurveTest, PassesThroughEveryKeyWithItsTangents) {
    // A rise and fall: 0 -> 1 -> 0 with a peak at 0.5.
    const AnimationCurve bump{{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}};
    EXPECT_EQ(bump.Evaluate(0.5f), 1.0f);
    // A cubic Hermite segment gives 0.5 + 0.125 * 0.5 * 4 = 0.75 here, against 0.5 with flat
    // tangents.
    EXPECT_GT(bump.Evaluate(0.25f), 0.5f); // steep start
    EXPECT_NEAR(bump.Evaluate(0.25f), bump.Evaluate(0.75f), 1e-6f);
    // The fraction runs from the first key to the last, wherever they sit.
    const AnimationCurve late{{2, 0, 1, 1}, {4, 2, 1, 1}};
    // Half of the span 2 to 4 is time 3, where the line of slope 1 has risen to 1.
    EXPECT_NEAR(late.EvaluateFraction(0.5f), 1.0f, 1e-6f);
}

} // namespace
} // namespace sf::test
