/*
 * Checks how a clip turns a play time into a pose: interpolation between keys, the two ways of
 * treating times outside the clip, and which channels a track may change. Most tests read just the
 * x of one bone, chosen so that the expected value can be worked out by hand. Sample takes a time
 * within the clip, so play times go through LocalTime first.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"

namespace sf::test {
namespace {

BoneKey At(float time, const Vec3& position) { return {time, {position, kIdentityRotation, Vec3(1.0f)}}; }

// x runs 0 -> 10 -> 20 over keys at 0, 1 and 3 s of a 4 s clip.
AnimationClip Ramp(bool looping, ClipInterpolation interpolation) {
    AnimationClip clip("Ramp", 4.0f, looping, interpolation);
    // The keys are passed out of order on purpose, so the results hold only if the clip puts them
    // in order of time.
    clip.AddTrack("Bone", kChannelPosition, {At(3, {20, 0, 0}), At(0, {0, 0, 0}), At(1, {10, 0, 0})});
    return clip;
}

float XAt(const AnimationClip& clip, float playTime) {
    return clip.Sample(0, clip.LocalTime(playTime), BonePose{}).position.x;
}

TEST(AnimationClipTest, EvaluatesAtAndBetweenKeys) {
    struct Case {
        ClipInterpolation interpolation;
        float time;
        float x;
    };
    // Linear at 1.5 s is a quarter of the way from 1 to 3 s, so 10 + 2.5 = 12.5. Smooth at 2.5 s
    // has t = 0.75, which eases to 0.84375 and gives 18.4375.
    const Case cases[] = {
        {ClipInterpolation::Linear, 0.0f, 0.0f},   {ClipInterpolation::Linear, 1.0f, 10.0f},
        {ClipInterpolation::Linear, 3.0f, 20.0f},  {ClipInterpolation::Linear, 0.5f, 5.0f},
        {ClipInterpolation::Linear, 1.5f, 12.5f},  {ClipInterpolation::Smooth, 1.0f, 10.0f},
        {ClipInterpolation::Smooth, 0.5f, 5.0f},   {ClipInterpolation::Smooth, 0.25f, 1.5625f}, // 3t^2 - 2t^3
        {ClipInterpolation::Smooth, 2.5f, 18.4375f},
    };
    for (const Case& c : cases) {
        const AnimationClip clip = Ramp(false, c.interpolation);
        EXPECT_NEAR(XAt(clip, c.time), c.x, 1e-4f) << "t=" << c.time;
    }
}

TEST(AnimationClipTest, OnceHoldsItsEndsAndLoopingWrapsThroughTheFirstKey) {
    const AnimationClip once = Ramp(false, ClipInterpolation::Linear);
    EXPECT_EQ(XAt(once, -1.0f), 0.0f);
    EXPECT_EQ(XAt(once, 3.5f), 20.0f);
    EXPECT_EQ(XAt(once, 40.0f), 20.0f);

    const AnimationClip loop = Ramp(true, ClipInterpolation::Linear);
    EXPECT_NEAR(XAt(loop, 3.5f), 10.0f, 1e-4f); // halfway from the last key back to the first
    EXPECT_NEAR(XAt(loop, 4.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(XAt(loop, 4.5f), 5.0f, 1e-4f);
    // 41 s is ten whole loops and 1 s, which lands on the key with 10.
    EXPECT_NEAR(XAt(loop, 41.0f), 10.0f, 1e-3f);
}

TEST(AnimationClipTest, LoopingWrapsBeforeALateFirstKey) {
    AnimationClip clip("Late", 2.0f, true, ClipInterpolation::Linear);
    // The stretch over the wrap runs from 1.5 s to the first key of the next loop at 2.5 s. Time 0
    // is halfway along it, and 1.75 s a quarter.
    clip.AddTrack("Bone", kChannelPosition, {At(0.5f, {10, 0, 0}), At(1.5f, {20, 0, 0})});
    EXPECT_NEAR(clip.Sample(0, 0.0f, BonePose{}).position.x, 15.0f, 1e-4f); // midway over the wrap
    EXPECT_NEAR(clip.Sample(0, 1.75f, BonePose{}).position.x, 17.5f, 1e-4f);
}

TEST(AnimationClipTest, UnkeyedChannelsKeepTheRestPose) {
    AnimationClip clip("Turn", 1.0f, false);
    const Quat turned = EulerToQuat({0, 90, 0});
    // The nines are decoys: the track keys rotation alone, so they must not reach the sampled
    // pose.
    clip.AddTrack("Bone", kChannelRotation, {{0.0f, {Vec3(9.0f), turned, Vec3(9.0f)}}});
    const BonePose rest{{1, 2, 3}, kIdentityRotation, {2, 2, 2}};
    const BonePose sampled = clip.Sample(0, 0.5f, rest);
    EXPECT_EQ(sampled.position, rest.position);
    EXPECT_EQ(sampled.scale, rest.scale);
    EXPECT_NEAR(glm::dot(sampled.rotation, turned), 1.0f, 1e-5f);
}

TEST(AnimationClipTest, RotationsBlendTheShortWay) {
    AnimationClip clip("Swing", 1.0f, false, ClipInterpolation::Linear);
    BoneKey a{0.0f, {}};
    BoneKey b{1.0f, {}};
    // The two yaws are 20 degrees apart by way of 180, so halfway is 180; the long way round would
    // pass through 0.
    a.pose.rotation = EulerToQuat({0, 170, 0});
    b.pose.rotation = -EulerToQuat({0, -170, 0}); // the same far side, stored with the other sign
    clip.AddTrack("Bone", kChannelRotation, {a, b});
    const Quat mid = clip.Sample(0, 0.5f, BonePose{}).rotation;
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(mid, EulerToQuat({0, 180, 0}))), 1.0f, 1e-4f);
}

TEST(AnimationClipTest, ASecondTrackForABoneReplacesTheFirstAndEmptyTracksRest) {
    AnimationClip clip("Clip", 1.0f, true);
    clip.AddTrack("Bone", kChannelPosition, {At(0, {1, 0, 0})});
    clip.AddTrack("Bone", kChannelPosition, {});
    ASSERT_EQ(clip.tracks().size(), 1u);
    const BonePose rest{{7, 0, 0}, kIdentityRotation, Vec3(1.0f)};
    // 7 comes from the rest pose; a leftover of the first track would give 1.
    EXPECT_EQ(clip.Sample(0, 0.3f, rest).position.x, 7.0f);
}

} // namespace
} // namespace sf::test
