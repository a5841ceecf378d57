/*
 * Checks how a CameraBrain carries the real camera from one virtual camera to the next, through
 * eased blends, cuts, interruptions, shake and stopped time. Each test adds or activates virtual
 * cameras, steps the scene with Frame, then reads the results from the brain. The frame that first
 * sees a switch only starts the blend, so the middle of a one-second blend is reached after 1 + 4
 * frames of 1/8 s.
 */
#include "engine/camera/CameraBrain.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "tests/engine/camera/CameraTestSupport.h"

namespace sf::test {
namespace {

using CameraBrainTest = CameraTest;

// Heading in degrees, 0 along +z and 90 along +x, within -180 to 180, so a yaw of 350 reads as
// -10.
float Yaw(const Quat& rotation) {
    const Vec3 forward = rotation * Vec3s::forward;
    return glm::degrees(std::atan2(forward.x, forward.z));
}

struct BlendPoint {
    int framesAfterSwitch;
    float x; // eased: 3t^2 - 2t^3 of the way from 0 to 10
    float fov;
    bool blending;
};

// Blend time 1 s, frames of 1/8 s; the frame that sees the switch is the blend's start.
const BlendPoint kBlendPoints[] = {
    {0, 0.0f, 40.0f, true},     {2, 1.5625f, 46.25f, true},
    {4, 5.0f, 60.0f, true}, // half the time, exactly half the way
    {6, 8.4375f, 73.75f, true}, {8, 10.0f, 80.0f, false},
    {9, 10.0f, 80.0f, false},
};

TEST_F(CameraBrainTest, BlendEasesInAndOutOverTheIncomingCamerasBlendTime) {
    CameraBrain& brain = AddBrain();
    VirtualCamera& from = AddCamera("from", {0, 0, 0});
    from.lens.fieldOfView = 40.0f;
    Frame(kStep);
    EXPECT_EQ(brain.liveCamera(), &from);
    EXPECT_FALSE(brain.isBlending()) << "the first camera is a cut";

    VirtualCamera& to = AddCamera("to", {10, 0, 0}, 1.0f);
    to.lens.fieldOfView = 80.0f;
    // Starts at -1 so that the first Frame brings the count to 0, the frame that sees the switch.
    // The table must stay in ascending order, since the loop only steps forward. At 2 frames t is
    // 0.25, which eases to 0.15625: x is 1.5625 and the field of view 40 + 40 * 0.15625 = 46.25.
    int frames = -1;
    for (const BlendPoint& point : kBlendPoints) {
        while (frames < point.framesAfterSwitch) {
            Frame(kStep);
            ++frames;
        }
        SCOPED_TRACE(point.framesAfterSwitch);
        EXPECT_EQ(brain.liveCamera(), &to);
        EXPECT_EQ(brain.transform().position().x, point.x);
        EXPECT_EQ(brain.pose().lens.fieldOfView, point.fov);
        EXPECT_EQ(brain.isBlending(), point.blending);
    }
}

TEST_F(CameraBrainTest, TheLensReachesTheRenderCameraAndFarHoldsAcrossASwitch) {
    CameraBrain& brain = AddBrain();
    Camera& camera = brain.gameObject().AddComponent<Camera>();
    VirtualCamera& start = AddCamera("start", {});
    VirtualCamera& run = AddCamera("run", {}, 0.0f);
    for (VirtualCamera* each : {&start, &run})
        each->lens = {45.0f, 300.0f}; // far set on every camera
    // run was added last and would win at equal priority, so it is turned off to let start go
    // first.
    Activate(run, false);
    Frame(kStep);
    EXPECT_EQ(camera.fieldOfView, 45.0f);
    EXPECT_EQ(camera.farClipPlane, 300.0f);
    run.lens.fieldOfView = 70.0f;
    Activate(start, false);
    Activate(run, true);
    // run has a blend time of 0, so a single frame is enough to show its lens.
    Frame(kStep);
    EXPECT_EQ(camera.fieldOfView, 70.0f);
    EXPECT_EQ(camera.farClipPlane, 300.0f);
}

TEST_F(CameraBrainTest, RotationBlendsAlongTheShorterArc) {
    CameraBrain& brain = AddBrain();
    VirtualCamera& from = AddCamera("from", {});
    from.transform().SetEulerAngles({0, 350, 0});
    Frame(kStep);
    VirtualCamera& to = AddCamera("to", {}, 1.0f);
    to.transform().SetEulerAngles({0, 30, 0});
    Frames(5, kStep); // half way
    // The shorter turn from 350 to 30 is 40 degrees through 0, so half way is 350 + 20 = 370, or
    // 10. The longer way round would stand at 190.
    EXPECT_NEAR(Yaw(brain.transform().rotation()), 10.0f, 1e-3f);
}

TEST_F(CameraBrainTest, ZeroBlendTimeCuts) {
    CameraBrain& brain = AddBrain();
    AddCamera("from", {0, 0, 0});
    Frame(kStep);
    VirtualCamera& to = AddCamera("to", {10, 0, 0}, 0.0f);
    Frame(kStep);
    EXPECT_EQ(brain.transform().position().x, 10.0f);
    EXPECT_FALSE(brain.isBlending());
    EXPECT_EQ(brain.liveCamera(), &to);
}

TEST_F(CameraBrainTest, TheOutgoingCameraKeepsFollowingItsTargetDuringTheBlend) {
    CameraBrain& brain = AddBrain();
    GameObject& runner = scene().CreateGameObject("runner");
    VirtualCamera& start = AddCamera("start", {});
    start.follow = &runner.transform();
    start.followOffset = {0, 0, 0};
    start.offsetSpace = OffsetSpace::World;
    Frame(kStep);
    Activate(start, false); // the outgoing camera is off, as after a switch
    AddCamera("run", {0, 0, 100}, 1.0f);
    // Starts the blend with the runner still at 0. If the start point were frozen here, half way
    // would be 50 instead of 60.
    Frame(kStep);
    runner.transform().SetPosition({0, 0, 20});
    Frames(4, kStep);
    EXPECT_EQ(brain.transform().position().z, 60.0f) << "half way from the moved runner (20) to 100";
}

TEST_F(CameraBrainTest, ASwitchMidBlendStartsFromWhereTheBlendHadGot) {
    CameraBrain& brain = AddBrain();
    AddCamera("a", {0, 0, 0});
    Frame(kStep);
    AddCamera("b", {10, 0, 0}, 1.0f);
    Frames(5, kStep);
    const float reached = brain.transform().position().x;
    ASSERT_EQ(reached, 5.0f);
    VirtualCamera& c = AddCamera("c", {-30, 0, 0}, 1.0f);
    Frame(kStep);
    EXPECT_EQ(brain.transform().position().x, reached) << "no jump when a blend is interrupted";
    Frames(4, kStep);
    // Half way from 5 to -30 is 5 - 17.5 = -12.5; a blend restarted from b's own place at 10 would
    // give -10.
    EXPECT_EQ(brain.transform().position().x, -12.5f);
    Frames(4, kStep);
    EXPECT_EQ(brain.liveCamera(), &c);
    EXPECT_EQ(brain.transform().position().x, -30.0f);
}

TEST_F(CameraBrainTest, AnOutgoingCameraDestroyedMidBlendLeavesTheStartWhereItWas) {
    CameraBrain& brain = AddBrain();
    GameObject& runner = scene().CreateGameObject("runner");
    VirtualCamera& a = AddCamera("a", {});
    a.follow = &runner.transform();
    a.followOffset = {0, 0, 0};
    a.offsetSpace = OffsetSpace::World;
    Frame(kStep);
    Activate(a, false);
    AddCamera("b", {0, 0, 100}, 1.0f);
    Frame(kStep);
    runner.transform().SetPosition({0, 0, 20});
    // a has to be seen at 20 before it is destroyed, because that is the start the blend must
    // keep. This frame and the three after it make four eighths of the blend.
    Frame(kStep);
    scene().Destroy(a.gameObject());
    Frames(3, kStep);
    EXPECT_EQ(brain.transform().position().z, 60.0f);
}

TEST_F(CameraBrainTest, WithNoLiveCameraTheRealCameraStaysAndTheNextOneBlendsInFromThere) {
    CameraBrain& brain = AddBrain();
    VirtualCamera& a = AddCamera("a", {4, 0, 0});
    Frame(kStep);
    Activate(a, false);
    Frames(3, kStep);
    EXPECT_EQ(brain.liveCamera(), nullptr);
    EXPECT_EQ(brain.transform().position().x, 4.0f);
    AddCamera("b", {8, 0, 0}, 1.0f);
    Frames(5, kStep);
    // The blend starts from 4, where the real camera was left, although no camera was live: half
    // way to 8 is 6.
    EXPECT_EQ(brain.transform().position().x, 6.0f);
}

TEST_F(CameraBrainTest, ShakingTheLiveCameraMovesTheRealCameraUntilTheGainIsBackToZero) {
    CameraBrain& brain = AddBrain();
    VirtualCamera& live = AddCamera("live", {0, 2, 0});
    Frame(kStep);
    const Quat calm = brain.transform().rotation();
    brain.liveCamera()->noise.amplitudeGain = 1.0f;
    Frame(kStep);
    EXPECT_NE(brain.transform().rotation(), calm);
    live.noise.amplitudeGain = 0.0f;
    Frame(kStep);
    // Exact equality shows that shake does not build up in the transform.
    EXPECT_EQ(brain.transform().rotation(), calm);
    EXPECT_EQ(brain.transform().position(), Vec3(0, 2, 0));
}

TEST_F(CameraBrainTest, BlendsFollowPlayTimeUnlessToldToIgnoreTheTimeScale) {
    for (const bool ignoreTimeScale : {false, true}) {
        SCOPED_TRACE(ignoreTimeScale);
        SetUp();
        CameraBrain& brain = AddBrain();
        brain.ignoreTimeScale = ignoreTimeScale;
        AddCamera("a", {0, 0, 0});
        Frame(kStep);
        AddCamera("b", {10, 0, 0}, 1.0f);
        // Set after the first frame, so that a is already live. Scaled frames now add nothing to
        // the blend and x stays at 0, while unscaled ones still bring it half way to 10.
        Time::SetTimeScale(0.0f);
        Frames(5, kStep);
        EXPECT_EQ(brain.transform().position().x, ignoreTimeScale ? 5.0f : 0.0f);
        TearDown();
    }
}

} // namespace
} // namespace sf::test
