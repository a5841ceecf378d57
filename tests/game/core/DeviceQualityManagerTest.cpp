#include "game/core/DeviceQualityManager.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderResolution.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/CameraManager.h"
#include "game/core/ResolutionManager.h"
#include "game/ui/SettingsPanel.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace sf::game::test {
namespace {

constexpr float kFar = 220.0f;    // the scene's far distance
constexpr int kStartLevel = 2;    // the engine's level before any decision
constexpr float k64Fps = 1.0f / 64.0f; // exact in binary, so the sample is exactly 64

// The managers of a game scene with a two-camera rig; the resolution manager's factor given.
void BuildScene(Scene& s, float optimizationStrength) {
    GameObject& real = s.CreateGameObject("Main Camera");
    real.AddComponent<Camera>();
    real.AddComponent<CameraBrain>();
    GameObject& parent = s.CreateGameObject("Virtual Cameras");
    for (int i = 0; i < 2; ++i) {
        GameObject& o = s.CreateGameObject("Camera " + std::to_string(i), &parent.transform());
        o.SetActive(i == 0);
        o.AddComponent<VirtualCamera>().lens.farClipPlane = kFar;
    }
    s.CreateGameObject("Resolution").AddComponent<ResolutionManager>().androidOptimizationStrength = optimizationStrength;
    GameObject& managers = s.CreateGameObject("Managers");
    managers.AddComponent<CameraManager>().virtualCamerasParent = parent.transform();
    managers.AddComponent<DeviceQualityManager>();
}

class DeviceQualityTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        DeviceQualityManager::initOnFirst = false;
    }
    void TearDown() override {
        DeviceQualityManager::initOnFirst = false;
        GameTest::TearDown();
    }
    void Load(float optimizationStrength = 1.0f) {
        SceneManager::Register("Game", [optimizationStrength](Scene& s) { BuildScene(s, optimizationStrength); });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
    }
    // Past the memory check (0.5 s) and the whole frame-rate sample (1.5 s and 40 frames).
    static void RunPastTheSample(float dt) { Frames(static_cast<int>(2.0f / dt) + DeviceQualityManager::kSampleFrames + 5, dt); }

    static void ExpectFar(float far) {
        for (const Ref<VirtualCamera>& c : CameraManager::Instance()->vcams) EXPECT_EQ(c.Get()->lens.farClipPlane, far);
    }
};

struct DeviceCase {
    const char* label;
    int memoryMegabytes;
    int processors;
    const char* graphicsDevice; // empty: nothing is drawn
    float frameTime;            // unscaled seconds per frame during the sample
    int storedPlayerLevel;      // "QualityLevel", 0: none stored
    const char* remoteConfig;
    bool low;                   // the low quality (level, vsync, far) applied
    int width, height;          // the render size at the end
    bool frameTimeSet = false;  // the loop hands out a chosen frame time (headless, --fixed-dt)
};

class DeviceQualityDecisionTest : public DeviceQualityTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceQualityDecisionTest, TheDevicesFiguresAndFrameRateDecideTheQuality) {
    const DeviceCase& c = GetParam();
    if (*c.remoteConfig) SetRemoteConfig(c.remoteConfig);
    if (c.storedPlayerLevel) {
        Prefs::SetInt("QualityLevel", c.storedPlayerLevel);
        SettingsPanel::ApplyStoredQuality(); // as the game does at start
    }
    SystemInfo::SetFigures(c.memoryMegabytes, c.processors);
    SystemInfo::SetGraphicsDeviceName(c.graphicsDevice);
    Time::SetFrameTimeSet(c.frameTimeSet);
    Load();
    RunPastTheSample(c.frameTime);

    const int expectedLevel = c.low ? 0 : c.storedPlayerLevel ? c.storedPlayerLevel : kStartLevel;
    EXPECT_EQ(QualitySettings::GetQualityLevel(), expectedLevel);
    EXPECT_EQ(Application::vsync(), !c.low);
    ExpectFar(c.low ? 120.0f : kFar);
    EXPECT_EQ(RenderResolution::width(), c.width);
    EXPECT_EQ(RenderResolution::height(), c.height);
    EXPECT_EQ(RenderResolution::isSet(), c.width != 540) << "at full size the render follows the window";
    EXPECT_TRUE(DeviceQualityManager::initOnFirst);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceQualityDecisionTest,
    ::testing::Values(
        DeviceCase{"StrongDeviceKeepsEverything", 16000, 8, "GPU", k64Fps, 0, "", false, 540, 960},
        DeviceCase{"LittleMemory", 1024, 8, "GPU", k64Fps, 0, "", true, 405, 720},
        DeviceCase{"MemoryJustAtTheThresholdIsEnough", 2048, 8, "GPU", k64Fps, 0, "", false, 540, 960},
        DeviceCase{"FewProcessors", 16000, 2, "GPU", k64Fps, 0, "", true, 405, 720},
        DeviceCase{"LowFrameRate", 16000, 8, "GPU", 1.0f / 20.0f, 0, "", true, 405, 720},
        // Each frame's rate is truncated: 25.6 counts as 25, not below the threshold; 24.9 as 24.
        DeviceCase{"FrameRateAtTheThreshold", 16000, 8, "GPU", 0.0390625f, 0, "", false, 540, 960},
        DeviceCase{"FrameRateJustUnderTheThreshold", 16000, 8, "GPU", 1.0f / 24.9f, 0, "", true, 405, 720},
        // Both checks fail: the low-end factor applies twice.
        DeviceCase{"WeakAndSlow", 1024, 2, "GPU", 1.0f / 20.0f, 0, "", true, 303, 540},
        // Headless frames say nothing about the device.
        DeviceCase{"SlowFramesWithoutAGraphicsDevice", 16000, 8, "", 1.0f / 20.0f, 0, "", false, 540, 960},
        DeviceCase{"SlowFramesOfAChosenFrameTime", 16000, 8, "GPU", 1.0f / 20.0f, 0, "", false, 540, 960, true},
        DeviceCase{"ThePlayersChoiceStandsAboveTheAutomaticOne", 1024, 2, "GPU", 1.0f / 20.0f, 3, "", false, 540,
                   960},
        DeviceCase{"RemoteStartFactor", 16000, 8, "GPU", k64Fps, 0, R"({"resolution_multiplier": 0.5})", false, 270,
                   480},
        DeviceCase{"RemoteThresholdsAndFactors", 4096, 8, "GPU", k64Fps, 0,
                   R"({"drd_low_end_ram_threshold": 8192, "low_end_resolution_multiplier": 0.5})",
                   true, 270, 480}),
    [](const auto& tested) { return std::string(tested.param.label); });

TEST_F(DeviceQualityTest, TheSampleIsStoredAndALaterSceneSamplesAgainButKeepsItsStartFactors) {
    SetRemoteConfig(R"({"resolution_multiplier": 0.5})");
    SystemInfo::SetFigures(16000, 8);
    SystemInfo::SetGraphicsDeviceName("GPU");
    Load(0.5f);
    RunPastTheSample(k64Fps);
    EXPECT_EQ(Prefs::GetFloat("AVG_FPS"), 64.0f);
    EXPECT_EQ(RenderResolution::width(), 135); // both start factors
    EXPECT_EQ(RenderResolution::height(), 240);

    // The next level: the resolution manager of the new scene removes itself, the start factors
    // are not applied again, but a slow sample still brings the low quality.
    Load(0.5f);
    RunPastTheSample(1.0f / 20.0f);
    EXPECT_EQ(Prefs::GetFloat("AVG_FPS"), 20.0f);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(RenderResolution::width(), 101);
    EXPECT_EQ(RenderResolution::height(), 180);
}

TEST_F(DeviceQualityTest, LowQualityIsAnnounced) {
    SystemInfo::SetFigures(512, 8);
    int raised = 0;
    const EventToken token = DeviceQualityManager::OnDeviceQualitySetLow.Subscribe([&raised] { ++raised; });
    Load();
    Frames(40, 1.0f / 60.0f); // past the memory check, before the sample ends
    DeviceQualityManager::OnDeviceQualitySetLow.Unsubscribe(token);
    EXPECT_EQ(raised, 1);
}

} // namespace
} // namespace sf::game::test
