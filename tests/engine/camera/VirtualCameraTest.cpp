/*
 * Checks virtual cameras on their own, without a brain: which one is live, and what pose each
 * computes from its follow target, aim point, extra angles and noise. The live tests change
 * activity, enabled state and priority, then ask FindLive. The pose tests set fields and call
 * ComputePose directly, so no frame has to run first except where an object was destroyed. Noise
 * tests advance or pass in the clock by hand, which makes their results repeatable.
 */
#include "engine/camera/VirtualCamera.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/camera/CameraTestSupport.h"

namespace sf::test {
namespace {

// Compares each component to within 1e-4, since positions and directions that went through a
// rotation carry rounding error.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

using LiveCameraTest = CameraTest;

// Asks every camera separately, so a test can tell that IsLive agrees with FindLive and that no
// second camera also claims to be live.
int CountLive(const std::vector<VirtualCamera*>& cameras) {
    int live = 0;
    for (const VirtualCamera* camera : cameras)
        live += camera->IsLive() ? 1 : 0;
    return live;
}

TEST_F(LiveCameraTest, ExactlyOneIsLiveAndTheLastActivatedWinsAmongEquals) {
    // A braced list is evaluated from left to right, so "end" is created last and is the newest of
    // the three equals.
    std::vector<VirtualCamera*> cameras = {&AddCamera("start", {}), &AddCamera("run", {}),
                                           &AddCamera("end", {})};
    EXPECT_EQ(VirtualCamera::FindLive(), cameras[2]);
    EXPECT_EQ(CountLive(cameras), 1);

    // The switch callers make: everything off, then the chosen one on.
    for (VirtualCamera* camera : cameras)
        Activate(*camera, false);
    EXPECT_EQ(VirtualCamera::FindLive(), nullptr);
    EXPECT_EQ(CountLive(cameras), 0);
    Activate(*cameras[1], true);
    EXPECT_EQ(VirtualCamera::FindLive(), cameras[1]);

    // Turning others back on makes the newest one live, still only one.
    Activate(*cameras[0], true);
    EXPECT_EQ(VirtualCamera::FindLive(), cameras[0]);
    // Makes an already active camera the newest again, without turning it off and on.
    cameras[1]->Prioritize();
    EXPECT_EQ(VirtualCamera::FindLive(), cameras[1]);
    EXPECT_EQ(CountLive(cameras), 1);
}

TEST_F(LiveCameraTest, PriorityBeatsRecencyAndDisabledOrDestroyedCamerasDropOut) {
    VirtualCamera& high = AddCamera("high", {});
    high.priority = 20;
    VirtualCamera& low = AddCamera("low", {});
    // low is the newer one, but 20 outranks the default priority it was left with.
    EXPECT_EQ(VirtualCamera::FindLive(), &high);

    high.SetEnabled(false);
    EXPECT_EQ(VirtualCamera::FindLive(), &low);
    high.SetEnabled(true);
    EXPECT_EQ(VirtualCamera::FindLive(), &high);

    scene().Destroy(high.gameObject());
    // The destroyed camera is checked for only after a frame has run.
    Frame();
    EXPECT_EQ(VirtualCamera::FindLive(), &low);
    scene().Destroy(low.gameObject());
    Frame();
    EXPECT_EQ(VirtualCamera::FindLive(), nullptr);
}

// One row of the follow table. The name becomes part of the test's name, so it must be unique and
// hold only characters GoogleTest accepts there.
struct FollowCase {
    const char* name;
    OffsetSpace space;
    Vec3 targetEuler; // degrees
    Vec3 offset;
    Vec3 expected; // camera position; the target stands at (1, 0, 2)
};

// With a yaw of 90 the heading is +x, so six behind and three up is (-6, 3, 0), and from the
// target at (1, 0, 2) that gives (-5, 3, 2). With a full roll of 90 the target's up points to -x,
// so three up becomes (-3, 0, 0) and the camera stands at (-2, 0, 2). A target facing straight up
// has no horizontal heading to take a yaw from, hence the last row.
const FollowCase kFollowCases[] = {
    {"WorldIgnoresTheTargetsTurn", OffsetSpace::World, {0, 90, 0}, {0, 3, -6}, {1, 3, -4}},
    {"TargetYawTurnsTheOffsetBehindTheHeading", OffsetSpace::TargetYaw, {0, 90, 0}, {0, 3, -6}, {-5, 3, 2}},
    {"TargetYawKeepsWorldUpWhenTheTargetRolls", OffsetSpace::TargetYaw, {0, 0, 90}, {0, 3, 0}, {1, 3, 2}},
    {"TargetYawIgnoresPitch", OffsetSpace::TargetYaw, {30, 180, 0}, {0, 0, -6}, {1, 0, 8}},
    {"TargetFollowsTheFullRotation", OffsetSpace::Target, {0, 0, 90}, {0, 3, 0}, {-2, 0, 2}},
    {"TargetStraightUpFallsBackToWorldAxes", OffsetSpace::TargetYaw, {-90, 0, 0}, {0, 0, -6}, {1, 0, -4}},
};

class FollowOffsets : public CameraTest, public testing::WithParamInterface<FollowCase> {};

TEST_P(FollowOffsets, PlaceTheCameraRelativeToItsTarget) {
    const FollowCase& c = GetParam();
    GameObject& target = scene().CreateGameObject("target");
    target.transform().SetPosition({1, 0, 2});
    target.transform().SetEulerAngles(c.targetEuler);
    // Placed far from every expected position, so a camera that ignored its target would fail.
    VirtualCamera& camera = AddCamera("cam", {50, 50, 50});
    camera.follow = &target.transform();
    camera.followOffset = c.offset;
    camera.offsetSpace = c.space;
    ExpectNear(camera.ComputePose().position, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Camera, FollowOffsets, testing::ValuesIn(kFollowCases),
                         [](const testing::TestParamInfo<FollowCase>& c) { return c.param.name; });

using AimTest = CameraTest;

TEST_F(AimTest, LooksAtTheAimPointAndAppliesTiltPanDutchAfterwards) {
    GameObject& target = scene().CreateGameObject("target");
    target.transform().SetPosition({0, 0, 10});
    VirtualCamera& camera = AddCamera("cam", {0, 1, 0});
    camera.lookAt = &target.transform();
    camera.aimOffset = {0, 1, 0}; // level with the camera: straight ahead
    ExpectNear(camera.ComputePose().rotation * Vec3s::forward, Vec3s::forward);

    camera.aimOffset = {10, 1, -10}; // to the right of the camera
    // The offset is added to the target's position: (0, 0, 10) + (10, 1, -10) = (10, 1, 0), which
    // is level with the camera and straight to its right.
    ExpectNear(camera.ComputePose().rotation * Vec3s::forward, Vec3s::right);
    ExpectNear(camera.AimPoint(), {10, 1, 0});

    camera.aimOffset = {0, 1, 0};
    camera.tilt = 90; // positive tilt looks down
    ExpectNear(camera.ComputePose().rotation * Vec3s::forward, -Vec3s::up);
    // Each angle goes back to zero before the next is tried, so each check sees one angle alone.
    camera.tilt = 0;
    camera.pan = 90;
    ExpectNear(camera.ComputePose().rotation * Vec3s::forward, Vec3s::right);
    camera.pan = 0;
    camera.dutch = 90;
    const CameraPose rolled = camera.ComputePose();
    ExpectNear(rolled.rotation * Vec3s::forward, Vec3s::forward);
    // Roll leaves the view direction as it was, so only the up vector can show it: at 90 degrees
    // it tips over to the left.
    ExpectNear(rolled.rotation * Vec3s::up, -Vec3s::right);
}

TEST_F(AimTest, WithoutTargetsTheCameraKeepsItsOwnPlaceAndLens) {
    VirtualCamera& camera = AddCamera("cam", {4, 5, 6});
    camera.transform().SetEulerAngles({0, 90, 0});
    camera.lens = {35.0f, 150.0f};
    const CameraPose pose = camera.ComputePose();
    ExpectNear(pose.position, {4, 5, 6});
    ExpectNear(pose.rotation * Vec3s::forward, Vec3s::right);
    ExpectNear(camera.AimPoint(), {5, 5, 6}); // a metre ahead
    EXPECT_EQ(pose.lens.fieldOfView, 35.0f);
    EXPECT_EQ(pose.lens.farClipPlane, 150.0f);

    // A target that died leaves the camera where its own transform is, not at a stale place.
    GameObject& target = scene().CreateGameObject("target");
    // Both targets stay assigned when the object is destroyed, so the pose itself has to cope with
    // a target that is gone.
    camera.follow = &target.transform();
    camera.lookAt = &target.transform();
    scene().Destroy(target);
    Frame();
    ExpectNear(camera.ComputePose().position, {4, 5, 6});
}

using NoiseTest = CameraTest;

TEST_F(NoiseTest, GainZeroAddsExactlyNothing) {
    VirtualCamera& camera = AddCamera("cam", {1, 2, 3});
    camera.transform().SetEulerAngles({10, 20, 30});
    camera.noise.amplitudeGain = 0.0f;
    // The noise clock keeps running here; only the gain holds the shake at zero, and the
    // comparison is exact at each step.
    for (int i = 0; i < 50; ++i) {
        camera.AdvanceNoise(0.037f);
        const CameraPose calm = camera.ComputePose();
        const CameraPose shaken = camera.ComputeShakenPose();
        EXPECT_EQ(shaken.position, calm.position);
        EXPECT_EQ(shaken.rotation, calm.rotation);
    }
}

TEST_F(NoiseTest, ShakeStaysWithinItsAmplitudeAndRepeatsForTheSameSeed) {
    CameraNoise noise;
    noise.amplitudeGain = 0.5f;
    noise.seed = 7;
    CameraNoise twin = noise;
    CameraNoise other = noise;
    other.seed = 8;
    // Gathered over the whole run, because a single sample may happen to be small or to match the
    // other seed's.
    bool moved = false, differs = false;
    for (int i = 0; i < 200; ++i) {
        const float clock = static_cast<float>(i) * 0.013f;
        const CameraNoise::Offset a = noise.Sample(clock);
        const CameraNoise::Offset b = twin.Sample(clock);
        EXPECT_EQ(a.position, b.position);
        EXPECT_EQ(a.rotation, b.rotation);
        for (int axis = 0; axis < 3; ++axis) {
            // The gain of 0.5 halves the limit on each axis; 1e-6 allows for rounding.
            EXPECT_LE(std::abs(a.position[axis]), noise.positionAmplitude[axis] * 0.5f + 1e-6f);
            EXPECT_LE(std::abs(a.rotation[axis]), noise.rotationAmplitude[axis] * 0.5f + 1e-6f);
        }
        moved = moved || glm::length(a.rotation) > 0.1f;
        differs = differs || a.rotation != other.Sample(clock).rotation;
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(differs);
}

TEST_F(NoiseTest, FrequencyGainRunsTheClockFasterWithoutAJump) {
    VirtualCamera& slow = AddCamera("slow", {});
    VirtualCamera& fast = AddCamera("fast", {});
    slow.noise.amplitudeGain = fast.noise.amplitudeGain = 1.0f;
    fast.noise.frequencyGain = 2.0f;
    slow.AdvanceNoise(0.2f);
    fast.AdvanceNoise(0.1f);
    // 0.2 s at normal speed and 0.1 s at double speed bring both clocks to 0.2. The poses can
    // match only if both cameras also start with the same seed.
    EXPECT_EQ(slow.ComputeShakenPose().rotation, fast.ComputeShakenPose().rotation);
}

} // namespace
} // namespace sf::test
