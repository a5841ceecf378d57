/*
 * Checks how a health bar turns a health value into a clamped number, a shortened text, a slider
 * position and a white rectangle that trails behind. The fixture builds one bar on a canvas and
 * gives it a frame to start. Tests call InitializeHealthBar before SetHealth, because the maximum
 * sets both the clamp and the fraction. The slider and text are read at once, while the trail and
 * the vanishing need frames to settle.
 */
#include "game/ui/HealthBar.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace sf::game::test {
namespace {

// At 60 frames a second this is 0.667 s against 0.45 + 0.2 = 0.65 s, so lengthening either
// animation needs more frames here.
constexpr int kSettleFrames = 40; // past the trail (0.45 s) and the vanish (0.2 s)

// A health bar on a canvas, placed off the centre so its own frame differs from the canvas's.
class HealthBarTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SceneManager::Register("Bar", [this](Scene& s) {
            GameObject& canvas = ui::UiFactory::CreateCanvas(s, "Canvas");
            bar = &HealthBar::Create(canvas);
            ui::RectTransform::Of(bar->gameObject()).SetAnchoredPosition({-250.0f, 600.0f});
        });
        SceneManager::LoadScene("Bar");
        SceneManager::EndFrame();
        Frame();
    }

    [[nodiscard]] float SliderValue() const { return bar->healthBar->value(); }
    [[nodiscard]] std::string Shown() const { return bar->healthValueText->text(); }
    [[nodiscard]] ui::RectTransform& White() const { return *bar->_whiteFollow.Get(); }

    HealthBar* bar = nullptr;
};

TEST_F(HealthBarTest, StartsFullAndShowsTheTotalShortened) {
    bar->InitializeHealthBar(1500.0f);
    EXPECT_FLOAT_EQ(bar->_maxHealth, 1500.0f);
    EXPECT_FLOAT_EQ(bar->_currentHealth, 1500.0f);
    EXPECT_EQ(Shown(), "1.5K");
    bar->SetHealth(999.7f);
    EXPECT_EQ(Shown(), "999") << "truncated, not rounded";
}

struct HealthCase {
    const char* name;
    float health;  // asked for, of a maximum of 200
    float current; // after clamping
    // Half health gives 100 / 200 + 0.05 = 0.55. Full health would give 1.05 and is cut to 1, and
    // zero still leaves 0.05.
    float slider;  // current / maximum + 0.05, within the slider's 0..1
    const char* shown;
    bool vanishes; // the widget shrinks away
};

class HealthBarClampTest : public HealthBarTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthBarClampTest, HealthIsClampedAndTheWhiteRectangleTrailsToIt) {
    const HealthCase c = GetParam();
    bar->InitializeHealthBar(200.0f);
    bar->SetHealth(c.health);
    EXPECT_FLOAT_EQ(bar->_currentHealth, c.current);
    EXPECT_NEAR(SliderValue(), c.slider, 1e-5f) << "the fill jumps at once";
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(White().transform().localScale() == Vec3(0.0f), c.vanishes) << "at zero the white goes at once";

    Frames(kSettleFrames);
    const float fraction = c.current / 200.0f;
    // Taking the position as the rectangle's centre, centre minus half the width is (f - 1) - f =
    // -1 unit for any fraction f, so the left edge stays put. At half health the centre is at -0.5
    // and the width is 1.
    EXPECT_NEAR(White().anchoredPosition().x, (fraction - 1.0f) * HealthBar::kUnit, 1e-3f);
    EXPECT_NEAR(White().sizeDelta().x, 2.0f * fraction * HealthBar::kUnit, 1e-3f);
    EXPECT_NEAR(White().sizeDelta().y, 0.35f * HealthBar::kUnit, 1e-3f);
    EXPECT_EQ(bar->transform().localScale() == Vec3(0.0f), c.vanishes);
}

INSTANTIATE_TEST_SUITE_P(Health, HealthBarClampTest,
                         ::testing::Values(HealthCase{"Full", 200.0f, 200.0f, 1.0f, "200", false},
                                           HealthCase{"AboveTheMaximum", 450.0f, 200.0f, 1.0f, "200", false},
                                           HealthCase{"Half", 100.0f, 100.0f, 0.55f, "100", false},
                                           HealthCase{"Sliver", 1.0f, 1.0f, 0.055f, "1", false},
                                           HealthCase{"Zero", 0.0f, 0.0f, 0.05f, "0", true},
                                           HealthCase{"BelowZero", -30.0f, 0.0f, 0.05f, "0", true}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST_F(HealthBarTest, TheWhiteRectangleLagsBehindAndAHitMidwayRetargetsIt) {
    bar->InitializeHealthBar(100.0f);
    bar->SetHealth(40.0f);
    Frames(6); // 0.1 s of the 0.45 s trail
    const float width = White().sizeDelta().x;
    // The width must lie strictly between the full bar (2 units) and the target of 40 % (0.8
    // units), which shows the trail is under way.
    EXPECT_LT(width, 2.0f * HealthBar::kUnit);
    EXPECT_GT(width, 0.8f * HealthBar::kUnit);

    bar->SetHealth(70.0f); // a heal midway: the trail turns back toward the new value
    Frames(kSettleFrames);
    // 70 of 100 gives a width of 2 * 0.7 = 1.4 and a centre of 0.7 - 1 = -0.3. The first trail
    // must not go on pulling toward 40.
    EXPECT_NEAR(White().sizeDelta().x, 1.4f * HealthBar::kUnit, 1e-3f);
    EXPECT_NEAR(White().anchoredPosition().x, -0.3f * HealthBar::kUnit, 1e-3f);
}

TEST_F(HealthBarTest, AnEmptyMaximumReadsAsAnEmptyBar) {
    // With a maximum of 0 the fraction would be 0 / 0. The bar has to treat it as 0: 25 is clamped
    // to 0, the slider rests at 0.05 and the widget vanishes.
    bar->InitializeHealthBar(0.0f);
    bar->SetHealth(25.0f);
    EXPECT_FLOAT_EQ(bar->_currentHealth, 0.0f);
    EXPECT_NEAR(SliderValue(), 0.05f, 1e-6f);
    Frames(kSettleFrames);
    EXPECT_NEAR(White().sizeDelta().x, 0.0f, 1e-6f);
    EXPECT_EQ(bar->transform().localScale(), Vec3(0.0f));
}

TEST_F(HealthBarTest, FindsItsOwnSliderAndTextWhenNoneWereGiven) {
    GameObject& canvas = bar->transform().parent()->gameObject();
    HealthBar& fresh = HealthBar::Create(canvas);
    // Cleared before the first frame, in which the bar looks them up. The fixture's bar shares the
    // canvas, so a search wider than the bar's own children could return the wrong slider.
    fresh.healthBar = nullptr;
    fresh.healthValueText = nullptr;
    Frame();
    ASSERT_TRUE(fresh.healthBar);
    ASSERT_TRUE(fresh.healthValueText);
    EXPECT_TRUE(fresh.healthBar->transform().IsChildOf(fresh.transform())) << "not the other bar's";
    EXPECT_TRUE(fresh.healthValueText->transform().IsChildOf(fresh.transform()));
}

} // namespace
} // namespace sf::game::test
