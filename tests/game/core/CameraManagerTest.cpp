/*
 * Runs the camera manager in a small scene of three virtual cameras, one shared target and a brain
 * on the real camera, and checks what it changes on them: the active object, lens, noise and
 * offsets. A call on the manager often only starts an effect, so tests step frames before they
 * look at the result. They look at two levels: FindLive tells which virtual camera is chosen, and
 * the brain tells what is filmed, which lags behind while it blends.
 */
#include "game/core/CameraManager.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sf::game::test {
namespace {

// A fixed step turns times into frame counts: half a second is 30 frames.
constexpr float kDt = 1.0f / 60.0f;

// Three virtual cameras under one parent following a target, the first one live, filmed by a
// brain on the real camera.
class CameraManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SceneManager::Register("Game", [](Scene& s) {
            GameObject& real = s.CreateGameObject("Main Camera");
            real.AddComponent<Camera>();
            real.AddComponent<CameraBrain>();
            Transform& target = s.CreateGameObject("Target").transform();
            GameObject& parent = s.CreateGameObject("Virtual Cameras");
            for (int i = 0; i < 3; ++i) {
                GameObject& o = s.CreateGameObject("Camera " + std::to_string(i), &parent.transform());
                // Only camera 0 starts active, which makes it the live one for every test.
                o.SetActive(i == 0);
                VirtualCamera& c = o.AddComponent<VirtualCamera>();
                c.follow = &target;
                c.lookAt = &target;
                // The heights are 2, 3 and 4 by index, so an offset or a filmed pose can be traced
                // back to its camera.
                c.followOffset = {0.0f, 2.0f + static_cast<float>(i), -6.0f};
                c.blendTime = 0.5f;
            }
            s.CreateGameObject("Camera Manager").AddComponent<CameraManager>().virtualCamerasParent =
                parent.transform();
        });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        // The checks below count on the manager's list being filled, and the tests on the brain
        // having a live camera, so a frame runs first.
        Frame(kDt);
        manager = CameraManager::Instance();
        brain = SceneManager::Find<CameraBrain>();
        ASSERT_TRUE(manager && brain);
        ASSERT_EQ(manager->vcams.size(), 3u);
        // Listening starts last, so lines logged while the scene is built do not count in the
        // tests.
        Log::SetListener([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        Log::SetListener({});
        GameTest::TearDown();
    }
    // Has no bounds check: `i` must be below the size of the manager's list, which one test
    // empties on purpose.
    VirtualCamera* Cam(size_t i) const { return manager->vcams[i].Get(); }

    CameraManager* manager = nullptr;
    CameraBrain* brain = nullptr;
    std::vector<std::string> logged;
};

TEST_F(CameraManagerTest, CollectsEveryCameraUnderTheParentInOrderWithTheFirstActive) {
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Cam(i)->gameObject().name(), "Camera " + std::to_string(i));
    EXPECT_EQ(manager->activeVirtualCam.Get(), Cam(0));
    EXPECT_EQ(brain->liveCamera(), Cam(0));
}

TEST_F(CameraManagerTest, ASwitchTakesEffectAFrameLaterAndTheBrainBlendsIntoIt) {
    manager->ActivateVirtualCamera(2, 0.0f);
    EXPECT_EQ(VirtualCamera::FindLive(), Cam(0)) << "not in the calling frame";
    Frame(kDt);
    EXPECT_EQ(VirtualCamera::FindLive(), Cam(2));
    EXPECT_EQ(manager->activeVirtualCam.Get(), Cam(2));
    EXPECT_FALSE(Cam(0)->gameObject().activeSelf());
    EXPECT_FALSE(Cam(1)->gameObject().activeSelf());
    Frame(kDt);
    EXPECT_EQ(brain->liveCamera(), Cam(2));
    EXPECT_TRUE(brain->isBlending());
    // 40 frames are about 0.67 s, past the blend time of 0.5 s.
    Frames(40, kDt);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_NEAR(brain->pose().position.y, 4.0f, 1e-3f) << "films camera 2 once blended";
}

TEST_F(CameraManagerTest, ADelayedSwitchWaitsItsDelay) {
    const float start = Time::time();
    manager->ActivateVirtualCamera(1, 0.5f);
    // The limit of 2 s ends the loop if the switch never comes, so the test fails at the check
    // below instead of hanging.
    while (VirtualCamera::FindLive() != Cam(1) && Time::time() - start < 2.0f)
        Frame(kDt);
    // The switch can only be seen at a frame's end, hence a tolerance of one and a half frames,
    // 0.025 s.
    EXPECT_NEAR(Time::time() - start, 0.5f, 1.5f * kDt);
}

TEST_F(CameraManagerTest, AnIndexOffTheListLogsAndLeavesTheLiveCamera) {
    struct Case {
        int index;
        const char* line;
    };
    // The two indices lie just outside either end of the valid range 0 to 2.
    const Case cases[] = {
        {3, "There are 3 virtualcam(s) in the scene. The index you gave (3) is not valid! Please give an "
            "index between 0-2"},
        {-1, "There are 3 virtualcam(s) in the scene. The index you gave (-1) is not valid! Please give an "
             "index between 0-2"},
    };
    for (const Case& c : cases) {
        // Each case must add exactly one line of its own, so the line of the case before is
        // dropped.
        logged.clear();
        manager->ActivateVirtualCamera(c.index, 0.0f);
        Frames(2, kDt);
        ASSERT_EQ(logged.size(), 1u) << c.index;
        EXPECT_EQ(logged.front(), c.line);
        EXPECT_EQ(VirtualCamera::FindLive(), Cam(0));
        EXPECT_EQ(manager->activeVirtualCam.Get(), Cam(0));
    }
}

TEST_F(CameraManagerTest, TheFarDistanceReachesInactiveCamerasAndHoldsAfterASwitch) {
    manager->SetFar(80.0f);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Cam(i)->lens.farClipPlane, 80.0f) << i;
    manager->ActivateVirtualCamera(1, 0.0f);
    // One second outlasts the blend of 0.5 s, so the pose then carries the lens of camera 1 alone,
    // which was inactive when the distance was set.
    Frames(60, kDt);
    EXPECT_EQ(brain->pose().lens.farClipPlane, 80.0f);
}

TEST_F(CameraManagerTest, AShakeDecaysToCalmAndOverlappingShakesBothWrite) {
    manager->ShakeCamera(0.3f, 1.0f);
    Frame(kDt);
    EXPECT_GT(Cam(0)->noise.amplitudeGain, 0.8f);
    Frames(10, kDt);
    manager->ShakeCamera(0.6f, 0.5f);
    Frames(20, kDt);
    // By now 31 frames, about 0.52 s, have passed since the first shake began, so its 0.3 s are
    // over. The second is 0.33 s into its 0.6 s, and the end of the first must not have silenced
    // it.
    EXPECT_GT(Cam(0)->noise.amplitudeGain, 0.0f) << "the later shake still runs";
    Frames(30, kDt);
    // 50 frames after the second shake began, 0.83 s, both have run out and the gain has to be
    // back at zero.
    EXPECT_EQ(Cam(0)->noise.amplitudeGain, 0.0f);
}

TEST_F(CameraManagerTest, OffsetsOfTheLiveCameraGlideToTheirTargets) {
    manager->TranslateCamera({1.0f, 5.0f, -8.0f}, {0.0f, 1.0f, 4.0f}, 0.4f);
    // 30 frames are 0.5 s, which leaves a margin after the glide of 0.4 s.
    Frames(30, kDt);
    EXPECT_EQ(Cam(0)->followOffset, Vec3(1.0f, 5.0f, -8.0f));
    EXPECT_EQ(Cam(0)->aimOffset, Vec3(0.0f, 1.0f, 4.0f));
    EXPECT_EQ(Cam(1)->followOffset, Vec3(0.0f, 3.0f, -6.0f)) << "only the live camera moves";
}

TEST_F(CameraManagerTest, CreativePlacementAlwaysMovesCameraOne) {
    manager->TranslateCameraForCreative({2.0f, 6.0f, -9.0f}, {20.0f, -10.0f, 5.0f}, 48.0f, 0.3f);
    Frames(30, kDt);
    const VirtualCamera& c = *Cam(1);
    EXPECT_EQ(c.followOffset, Vec3(2.0f, 6.0f, -9.0f));
    // The second argument holds angles in the order tilt, pan, dutch, not a look-at offset as in
    // TranslateCamera.
    EXPECT_EQ(Vec3(c.tilt, c.pan, c.dutch), Vec3(20.0f, -10.0f, 5.0f));
    EXPECT_EQ(c.lens.fieldOfView, 48.0f);
    EXPECT_EQ(Cam(0)->followOffset, Vec3(0.0f, 2.0f, -6.0f)) << "the live camera 0 stays";
    EXPECT_EQ(VirtualCamera::FindLive(), Cam(0));
}

TEST_F(CameraManagerTest, ANewCameraCopiesTheFirstAndWaitsInactive) {
    Cam(0)->transform().SetPosition({1.0f, 2.0f, 3.0f});
    // The turn is there to show what is not copied: the new camera takes the position of the first
    // but starts with no rotation.
    Cam(0)->transform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    VirtualCamera* copy = manager->CreateVcam();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), manager->virtualCamerasParent.Get());
    EXPECT_EQ(copy->transform().position(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(copy->transform().rotation(), kIdentityRotation);
    EXPECT_EQ(copy->followOffset, Cam(0)->followOffset);
    EXPECT_EQ(copy->follow.Get(), Cam(0)->follow.Get());
    EXPECT_FALSE(copy->gameObject().activeSelf());
    EXPECT_EQ(manager->vcams.back().Get(), copy);
    // Creating a camera must not switch to it, not even a frame later.
    Frame(kDt);
    EXPECT_EQ(VirtualCamera::FindLive(), Cam(0));
}

TEST_F(CameraManagerTest, TheActiveCameraIsFoundAgainWhenTheListIsEmpty) {
    manager->vcams.clear();
    // The expected camera is looked up through the scene by name, so it does not depend on the
    // list just emptied. The call itself has to collect the three cameras again.
    EXPECT_EQ(manager->GetActiveVirtualCamera(),
              SceneManager::activeScene()->FindByName("Camera 0")->GetComponent<VirtualCamera>());
    EXPECT_EQ(manager->vcams.size(), 3u);
}

} // namespace
} // namespace sf::game::test
