/*
 * Checks EaseValue for the whole set of eases through one table, then looks closer at the families
 * that leave the straight path. The table drives the tests of end points, clamping and monotonic
 * rise, so a new ease gets those checks by gaining a row. Back, elastic and bounce are sampled
 * separately, because a single value at one half says little about their shape.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.h"

namespace sf::test {
namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    // In and Out values of a family add up to 1 and InOut is 0.5, which helps when checking a row:
    // InQuad 0.25 and OutQuad 0.75, InBack -0.0876975 and OutBack 1.0876975.
    float atHalf;
    bool monotonic;
};

// Values at one half worked out by hand from each family's formula.
const EaseCase kEases[] = {
    {Ease::Linear, "Linear", 0.5f, true},
    {Ease::InSine, "InSine", 0.2928932f, true},
    {Ease::OutSine, "OutSine", 0.7071068f, true},
    {Ease::InOutSine, "InOutSine", 0.5f, true},
    {Ease::InQuad, "InQuad", 0.25f, true},
    {Ease::OutQuad, "OutQuad", 0.75f, true},
    {Ease::InOutQuad, "InOutQuad", 0.5f, true},
    {Ease::InCubic, "InCubic", 0.125f, true},
    {Ease::OutCubic, "OutCubic", 0.875f, true},
    {Ease::InOutCubic, "InOutCubic", 0.5f, true},
    {Ease::InQuart, "InQuart", 0.0625f, true},
    {Ease::OutQuart, "OutQuart", 0.9375f, true},
    {Ease::InOutQuart, "InOutQuart", 0.5f, true},
    {Ease::InQuint, "InQuint", 0.03125f, true},
    {Ease::OutQuint, "OutQuint", 0.96875f, true},
    {Ease::InOutQuint, "InOutQuint", 0.5f, true},
    {Ease::InExpo, "InExpo", 0.03125f, true},
    {Ease::OutExpo, "OutExpo", 0.96875f, true},
    {Ease::InOutExpo, "InOutExpo", 0.5f, true},
    {Ease::InCirc, "InCirc", 0.1339746f, true},
    {Ease::OutCirc, "OutCirc", 0.8660254f, true},
    {Ease::InOutCirc, "InOutCirc", 0.5f, true},
    {Ease::InBack, "InBack", -0.0876975f, false},
    {Ease::OutBack, "OutBack", 1.0876975f, false},
    {Ease::InOutBack, "InOutBack", 0.5f, false},
    {Ease::InElastic, "InElastic", -0.015625f, false},
    {Ease::OutElastic, "OutElastic", 1.015625f, false},
    {Ease::InOutElastic, "InOutElastic", 0.5f, false},
    {Ease::InBounce, "InBounce", 0.234375f, false},
    {Ease::OutBounce, "OutBounce", 0.765625f, false},
    {Ease::InOutBounce, "InOutBounce", 0.5f, false},
};

TEST(EaseTest, TableCoversEveryEase) {
    // The other table tests would silently pass over an ease without a row; raising kEaseCount
    // makes this one fail until the row is there.
    EXPECT_EQ(std::size(kEases), static_cast<size_t>(kEaseCount));
}

TEST(EaseTest, EveryEaseStartsAtZeroEndsExactlyAtOneAndPassesItsHalfwayValue) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f); // exact: a tween must land on its end value
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f);
    }
}

TEST(EaseTest, InputOutsideTheUnitRangeIsClamped) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        // Without the clamp InQuad would give 0.25 here, since squaring loses the sign.
        EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, MonotonicEasesNeverStepBack) {
    for (const EaseCase& c : kEases) {
        if (!c.monotonic) continue;
        SCOPED_TRACE(c.name);
        float last = 0.0f;
        for (int i = 1; i <= 1000; ++i) {
            const float v = EaseValue(c.ease, static_cast<float>(i) / 1000.0f);
            // Equal neighbours are allowed, as a flat stretch may round to the same float. The
            // assert stops at the first step back instead of reporting the rest of the curve.
            ASSERT_GE(v, last) << "at step " << i;
            last = v;
        }
    }
}

TEST(EaseTest, BackOvershootsAndElasticRings) {
    float lowest = 0.0f, highest = 1.0f;
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        lowest = std::min(lowest, EaseValue(Ease::InBack, t));
        highest = std::max(highest, EaseValue(Ease::OutBack, t));
    }
    EXPECT_NEAR(highest, 1.1f, 0.01f); // the classic 10 % overshoot
    EXPECT_NEAR(lowest, -0.1f, 0.01f);
    // With the standard period of 0.3 the value is 1 + 0.25 * 0.5 = 1.125, well past the end.
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.2f), 1.0f);
}

TEST(EaseTest, BounceStaysWithinTheRangeAndTouchesTheEndBeforeIt) {
    bool touched = false;
    // Step 1000 is left out: t = 1 gives 1 for any ease and would set touched by itself.
    for (int i = 1; i < 1000; ++i) {
        const float v = EaseValue(Ease::OutBounce, static_cast<float>(i) / 1000.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        touched = touched || v > 0.999f;
    }
    EXPECT_TRUE(touched);
}

} // namespace
} // namespace sf::test
