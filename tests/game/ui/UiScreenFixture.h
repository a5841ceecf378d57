#pragma once
// The shipped game at 540 x 960 drawn offscreen with its screen-space UI, for tests that judge
// panels by the pixels a player would see. Points are given on the 1080 x 1920 reference canvas
// (origin at its centre, y up); pictures are kept in the test's own folder for a look.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/Image.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/platform/Application.h"
#include "engine/render/Screenshot.h"
#include "tests/game/OffscreenScreenTest.h"
#include "tests/game/ShippedGameFixture.h"

namespace sf::game::test {

class UiScreenTest : public OffscreenScreenTest<ShippedGameTest, 540, 960> {
protected:
    static constexpr float kCanvasScale = 0.5f; // of the reference canvas

    void SetUp() override {
        OffscreenScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Application::SetVersion("0.3.0");
        folder = std::filesystem::path(::testing::TempDir()) /
                 ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        std::filesystem::create_directories(folder);
    }

    // A canvas point on the screen (origin lower left).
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
    void Save(const Image& picture, const std::string& name) const {
        EXPECT_TRUE(Screenshot::SavePng(picture, (folder / name).string()));
    }

    std::filesystem::path folder;
};

} // namespace sf::game::test
