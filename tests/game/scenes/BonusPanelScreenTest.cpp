// The start screen's bonus-level panel as the player sees it on a 540 x 960 phone, drawn
// offscreen once opened: it dims the level behind it and every button wears its state's colour,
// a video green where a video unlocks the level and a quiet grey where the level is still to be
// reached. The picture is written to the test's own folder (bonus_panel.png).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Palette.h"
#include "game/ui/BonusLevelManager.h"
#include "game/ui/BonusLevelSelector.h"
#include "game/ui/UIManager.h"
#include "tests/game/OffscreenScreenTest.h"
#include "tests/game/ShippedGameFixture.h"

namespace sf::game::test {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class BonusPanelScreenTest : public OffscreenScreenTest<ShippedGameTest, kWidth, kHeight> {
protected:
    // The mean colour of a small patch near the right end of `rect`, where no label or icon lies.
    static Color RightEnd(const Image& picture, const ui::RectTransform& rect) {
        const std::array<Vec3, 4> corners = rect.GetWorldCorners();
        const int x = static_cast<int>(corners[2].x) - 14;
        const int y = kHeight - static_cast<int>(0.5f * (corners[0].y + corners[1].y));
        float r = 0, g = 0, b = 0;
        int n = 0;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx, ++n) {
                const std::uint8_t* p = picture.At(x + dx, y + dy);
                r += p[0];
                g += p[1];
                b += p[2];
            }
        return Color(r / (255.0f * n), g / (255.0f * n), b / (255.0f * n), 1.0f);
    }
    static float Distance(const Color& a, const Color& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    static float Brightness(const Image& picture) {
        double sum = 0;
        for (int y = 0; y < kHeight; y += 4)
            for (int x = 0; x < kWidth; x += 4) {
                const std::uint8_t* p = picture.At(x, y);
                sum += p[0] + p[1] + p[2];
            }
        return static_cast<float>(sum / ((kHeight / 4) * (kWidth / 4) * 3));
    }

};

TEST_F(BonusPanelScreenTest, TheOpenPanelDimsTheLevelAndEachButtonWearsItsStatesColour) {
    GameOptions options;
    options.level = 16; // two buttons reached, then one by video
    Prefs::SetString("BonusLevelData", R"({"states":[0,0,2,0,0]})");
    ASSERT_TRUE(StartGame(options));
    Step(30);
    const Image closed = Draw();
    UIManager::Instance()->bonusLevelButtonTransform->gameObject().GetComponent<ui::Button>()->onClick.Raise();
    Step(30);
    const Image open = Draw();
    const std::string folder = ::testing::TempDir() + "/BonusPanelScreenTest";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(Screenshot::SavePng(open, folder + "/bonus_panel.png"));

    EXPECT_LT(Brightness(open), Brightness(closed) * 0.6f) << "the level behind the panel is dimmed";
    const Palette& colours = Palette::Current();
    const Color expected[] = {colours.buttonVideo, colours.buttonVideo, colours.buttonAction, colours.buttonQuiet,
                              colours.buttonQuiet};
    const std::vector<Ref<BonusLevelSelector>>& buttons = BonusLevelManager::Instance()->bonusLevelSelectors;
    ASSERT_EQ(buttons.size(), std::size(expected));
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Color seen = RightEnd(open, ui::RectTransform::Of(buttons[i]->gameObject()));
        for (size_t other = 0; other < std::size(expected); ++other) {
            if (Distance(expected[other], expected[i]) < 0.2f) continue;
            EXPECT_LT(Distance(seen, expected[i]), Distance(seen, expected[other]))
                << "button " << i + 1 << " reads as another state";
        }
    }
}

} // namespace
} // namespace sf::game::test
