/*
 * Samples the punch, hop and shake curves over a progress from 0 to 1 and checks their ends, peaks
 * and bounds, with no scene or engine running. A shake takes two steps: BuildShakePath fills the
 * caller's vector from a seed, then ShakeOffset reads that path at a given progress. The ends are
 * compared exactly, because any remainder there would leave a tweened value displaced; the points
 * between get a small tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/TweenShapes.h"

namespace sf::test {
namespace {

using namespace TweenShapes;

constexpr int kSteps = 2000;
// The cast comes before the division, so this is not an integer division. At(0) is exactly 0 and
// At(kSteps) exactly 1, so loops up to and including kSteps sample both ends.
float At(int i) {
    return static_cast<float>(i) / kSteps;
}

TEST(PunchWaveTest, StartsAndEndsAtTheOrigin) {
    for (float vibrato : {0.0f, 1.0f, 10.0f, 25.0f})
        for (float elasticity : {0.0f, 0.5f, 1.0f}) {
            EXPECT_EQ(PunchWave(0.0f, vibrato, 0.3f, elasticity), 0.0f);
            EXPECT_EQ(PunchWave(1.0f, vibrato, 0.3f, elasticity), 0.0f);
        }
}

TEST(PunchWaveTest, WithoutVibratoItIsOneBumpToTheFullPunch) {
    float peak = 0.0f;
    for (int i = 0; i <= kSteps; ++i) {
        const float f = PunchWave(At(i), 0.0f, 0.4f, 0.0f);
        ASSERT_GE(f, 0.0f);
        peak = std::max(peak, f);
    }
    // The peak can be compared this tightly because kSteps is even: step 1000 lands exactly on
    // 0.5, the top of the bump.
    EXPECT_FLOAT_EQ(peak, 1.0f);
    EXPECT_FLOAT_EQ(PunchWave(0.5f, 0.0f, 0.4f, 0.0f), 1.0f);
}

// 10 oscillations a second over 0.3 s: six half-waves of amplitude 6/6, 5/6, ... 1/6.
TEST(PunchWaveTest, SwingsDecayAndElasticityScalesTheBackSwings) {
    struct Case {
        float elasticity;
        float firstBack; // peak of the second half-wave, signed
    };
    for (const Case c : {Case{1.0f, -5.0f / 6.0f}, Case{0.5f, -2.5f / 6.0f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.elasticity);
        // Each half-wave takes a sixth of the progress, so their peaks lie at 1/12, 3/12, 5/12 and
        // so on to 11/12. Only the back swings, the second, fourth and sixth, are scaled by
        // elasticity: at 0.5 the second reaches -2.5/6 while the third keeps its full 4/6.
        EXPECT_NEAR(PunchWave(1.0f / 12.0f, 10, 0.3f, c.elasticity), 1.0f, 1e-5f);
        EXPECT_NEAR(PunchWave(3.0f / 12.0f, 10, 0.3f, c.elasticity), c.firstBack, 1e-5f);
        EXPECT_NEAR(PunchWave(5.0f / 12.0f, 10, 0.3f, c.elasticity), 4.0f / 6.0f, 1e-5f);
        EXPECT_NEAR(PunchWave(11.0f / 12.0f, 10, 0.3f, c.elasticity), -c.elasticity / 6.0f, 1e-5f);
    }
}

TEST(JumpHopTest, EachHopPeaksAtOneHalfwayAndLandsBetweenHops) {
    for (int count : {1, 2, 3}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(JumpHop(0.0f, count), 0.0f);
        EXPECT_EQ(JumpHop(1.0f, count), 0.0f);
        for (int k = 0; k < count; ++k) {
            const float hop = 1.0f / static_cast<float>(count);
            // Hop k runs from k/count to (k+1)/count. With three hops, hop 1 starts at 1/3 and
            // peaks at 1.5/3 = 0.5.
            EXPECT_NEAR(JumpHop((k + 0.5f) * hop, count), 1.0f, 1e-5f);
            if (k > 0) {
                EXPECT_NEAR(JumpHop(k * hop, count), 0.0f, 1e-5f);
            }
        }
        float highest = 0.0f;
        for (int i = 0; i <= kSteps; ++i)
            highest = std::max(highest, JumpHop(At(i), count));
        EXPECT_LE(highest, 1.0f);
    }
}

struct ShakeCase {
    const char* name;
    Vec3 strength;
    int axes;
    float randomness;
    bool fadeOut;
};

const ShakeCase kShakes[] = {
    {"uniform", Vec3(2.0f), 3, 90, true},           {"per axis", Vec3(0.5f, 3.0f, 1.0f), 3, 180, false},
    {"plane", Vec3(2.0f, 2.0f, 0.0f), 3, 90, true}, {"one axis", Vec3(0, 0, 10), 3, 0, true},
    {"two components", Vec3(2.0f), 2, 45, true},
};

TEST(ShakeTest, StaysWithinTheStrengthAndReturnsToTheOrigin) {
    for (const ShakeCase& c : kShakes) {
        SCOPED_TRACE(c.name);
        std::vector<Vec3> path;
        BuildShakePath(path, c.strength, c.axes, 25, 0.8f, c.randomness, c.fadeOut, 42);
        EXPECT_EQ(path.size(), 20u); // 25 jolts a second for 0.8 s
        EXPECT_EQ(ShakeOffset(path, 0.0f), Vec3(0.0f));
        EXPECT_EQ(ShakeOffset(path, 1.0f), Vec3(0.0f));
        // A path of zeros would pass every bound below, so the shake must also be seen to move.
        bool moved = false;
        for (int i = 0; i <= kSteps; ++i) {
            const Vec3 o = ShakeOffset(path, At(i));
            for (int axis = 0; axis < 3; ++axis) {
                // Components from c.axes on must stay at zero even if they have a strength: "two
                // components" gives z a strength of 2 but a limit of 0.
                const float limit = axis < c.axes ? c.strength[axis] : 0.0f;
                ASSERT_LE(std::abs(o[axis]), limit + 1e-5f) << "axis " << axis << " at step " << i;
            }
            moved = moved || glm::length(o) > 0.1f;
        }
        EXPECT_TRUE(moved);
    }
}

TEST(ShakeTest, FadeOutShrinksTheJolts) {
    std::vector<Vec3> path;
    BuildShakePath(path, Vec3(0, 1, 0), 3, 10, 1.0f, 0, true, 3);
    ASSERT_EQ(path.size(), 10u);
    // Jolt k keeps (10 - k)/10 of the strength: 1.0, 0.9, down to 0.1. The strength lies on y
    // alone, so its absolute value is the whole jolt whatever its direction.
    for (size_t k = 0; k < path.size(); ++k)
        EXPECT_NEAR(std::abs(path[k].y), static_cast<float>(10 - k) / 10.0f, 1e-5f) << k;
}

TEST(ShakeTest, WithoutRandomnessEachJoltReversesTheLast) {
    std::vector<Vec3> path;
    // The fade is off so that neighbours have equal length and cancel out; with it, each sum would
    // keep the difference between two jolts.
    BuildShakePath(path, Vec3(1.0f), 3, 10, 1.0f, 0, false, 11);
    for (size_t k = 1; k < path.size(); ++k)
        EXPECT_NEAR(glm::length(path[k] + path[k - 1]), 0.0f, 1e-5f) << k;
}

TEST(ShakeTest, TheSameSeedGivesTheSamePathAndAnotherSeedAnother) {
    std::vector<Vec3> a, b, c;
    BuildShakePath(a, Vec3(1.0f), 3, 10, 1.0f, 90, true, 5);
    BuildShakePath(b, Vec3(1.0f), 3, 10, 1.0f, 90, true, 5);
    BuildShakePath(c, Vec3(1.0f), 3, 10, 1.0f, 90, true, 6);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(ShakeTest, NoStrengthMeansNoMovement) {
    // The old entry shows that building replaces what the vector held, and the empty result must
    // still be readable as no offset.
    std::vector<Vec3> path{Vec3(9.0f)};
    BuildShakePath(path, Vec3(0.0f), 3, 10, 1.0f, 90, true, 1);
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(ShakeOffset(path, 0.5f), Vec3(0.0f));
}

} // namespace
} // namespace sf::test
