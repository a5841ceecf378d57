// The settings panel as the player sees it at 540 x 960, opened by a tap on the start screen's
// gear and drawn offscreen. Each check looks at the pixels where a part of the panel must show.
// The picture is kept in the test's folder for a look.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/DrawList2D.h"
#include "engine/core/Image.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenGlContext.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "game/ui/SettingsPanel.h"
#include "tests/game/ShippedGameFixture.h"

namespace sf::game::test {
namespace {

class SettingsScreenTest : public ShippedGameTest {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;
    static constexpr float kCanvasScale = 0.5f; // of the 1080 x 1920 reference

    static void SetUpTestSuite() {
        context = std::make_unique<OffscreenGlContext>();
        if (!context->Create(kWidth, kHeight)) context.reset();
    }
    static void TearDownTestSuite() { context.reset(); }

    void SetUp() override {
        if (!context) GTEST_SKIP() << "no GL ES 3 context on this machine";
        ShippedGameTest::SetUp();
        Application::SetVersion("0.3.0");
        Camera::SetScreenSize(kWidth, kHeight);
        Input::events().ScreenSize(kWidth, kHeight);
        renderer = std::make_unique<SceneRenderer>();
        ASSERT_TRUE(renderer->Initialize());
        folder = std::filesystem::path(::testing::TempDir()) / "settings_screen";
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        renderer.reset();
        if (context) ShippedGameTest::TearDown();
    }

    Image Draw() {
        DrawList2D overlay;
        ui::Canvas::BuildAll(overlay);
        Scene* scenes[] = {SceneManager::activeScene()};
        renderer->Render(scenes, kWidth, kHeight, &overlay);
        Image picture;
        EXPECT_TRUE(renderer->CaptureWindow(picture));
        return picture;
    }
    // A point of the reference canvas (origin at its centre, y up) on the screen (origin lower left).
    static Vec2 Screen(Vec2 canvas) {
        return {kWidth * 0.5f + canvas.x * kCanvasScale, kHeight * 0.5f + canvas.y * kCanvasScale};
    }
    static void Tap(Vec2 screen) {
        Input::events().PointerDown(1, screen);
        Step();
        Input::events().PointerUp(1, screen);
        Step();
    }
    // The colour drawn at a canvas point; the picture's rows run from the top.
    static Color At(const Image& picture, Vec2 canvas) {
        const Vec2 s = Screen(canvas);
        const std::uint8_t* p = picture.At(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
        return Color::FromBytes(p[0], p[1], p[2]);
    }
    static float Distance(const Color& a, const Color& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    void Save(const Image& picture, const char* name) const {
        EXPECT_TRUE(Screenshot::SavePng(picture, (folder / name).string()));
    }

    inline static std::unique_ptr<OffscreenGlContext> context;
    std::unique_ptr<SceneRenderer> renderer;
    std::filesystem::path folder;
};

// Canvas points of the panel's parts, as the panel lays them out.
constexpr Vec2 kBodyMargin{-420.0f, 345.0f};   // inside the body, between the title and the first row
constexpr Vec2 kSoundRow{-200.0f, 78.0f};      // the sound row's button, clear of its icon and name
constexpr Vec2 kSoundSwitchFar{200.0f, 14.0f}; // the switch's track at the knob's off end
constexpr float kSliderY = -290.0f;

TEST_F(SettingsScreenTest, TheGearOpensAPanelWhoseSwitchesAndSliderShowTheirState) {
    QualitySettings::SetQualityLevel(3);
    ASSERT_TRUE(StartGame());
    Step(10);
    const Palette& palette = Palette::Current();
    const Image closed = Draw();
    Save(closed, "start_screen.png");
    EXPECT_GT(Distance(At(closed, kBodyMargin), palette.settingsBody), 0.3f) << "closed, the game shows";

    Tap({kWidth - 65.0f, kHeight - 260.0f}); // the gear, under the money counter
    Step(30);
    const Image open = Draw();
    Save(open, "settings_open.png");
    EXPECT_LT(Distance(At(open, kBodyMargin), palette.settingsBody), 0.06f);
    EXPECT_LT(Distance(At(open, kSoundRow), palette.settingsRowOn), 0.06f) << "sound on: the row in its on colour";
    EXPECT_LT(Distance(At(open, kSoundSwitchFar), palette.settingsActive), 0.06f) << "the switch's track lit";
    const Color handle = At(open, {300.0f, kSliderY}); // High, the engine's level
    EXPECT_LT(Distance(handle, palette.settingsKnobActive), 0.1f);
    EXPECT_GT(Distance(At(open, {-300.0f, kSliderY}), palette.settingsKnobActive), 0.3f) << "one handle only";

    Tap(Screen(kSoundRow));
    Tap(Screen({-300.0f, kSliderY})); // Low
    Step(30);
    const Image changed = Draw();
    Save(changed, "settings_changed.png");
    EXPECT_LT(Distance(At(changed, kSoundRow), palette.settingsInactive), 0.06f) << "sound off: the row greys";
    EXPECT_GT(Distance(At(changed, kSoundSwitchFar), palette.settingsActive), 0.3f) << "the switch's track dark";
    EXPECT_LT(Distance(At(changed, {-300.0f, kSliderY}), palette.settingsKnobActive), 0.1f);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(Prefs::GetInt("Audio", 1), 0);
}

} // namespace
} // namespace sf::game::test
