// The settings panel as the player sees it at 540 x 960, opened by a tap on the start screen's
// gear and drawn offscreen. Each check looks at the pixels where a part of the panel must show.

#include <gtest/gtest.h>

#include "engine/render/QualitySettings.h"
#include "tests/game/ui/UiScreenFixture.h"

namespace sf::game::test {
namespace {

using SettingsScreenTest = UiScreenTest;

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
