#include "engine/ui/RepeatButton.h"

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace sf::ui::test {
namespace {

// A 200 × 200 button in the middle of the screen: first repeat 0.45 s after the press, then every
// 0.2 s. Frames of 0.1 s keep the held time clear of those marks.
class UiRepeatButtonTest : public UiTest {
protected:
    static constexpr Vec2 kCentre{540.0f, 960.0f};

    void SetUp() override {
        UiTest::SetUp();
        scene().CreateGameObject("EventSystem").AddComponent<EventSystem>();
        RectTransform& rect = Element("button", {200, 200});
        rect.gameObject().AddComponent<Image>();
        button = &rect.gameObject().AddComponent<RepeatButton>();
        button->repeatDelay = 0.45f;
        button->repeatInterval = 0.2f;
        button->onPress.Subscribe([this] { ++presses; });
        Frame();
    }
    static void Hold(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) Frame(dt);
    }

    RepeatButton* button = nullptr;
    int presses = 0;
};

TEST_F(UiRepeatButtonTest, FiresOnPressThenRepeatsWhileHeld) {
    struct Step {
        int framesHeld; // in all, since the press
        int presses;
    };
    // clang-format off
    const Step steps[] = {{0, 1}, {4, 1}, {5, 2}, {7, 3}, {9, 4}, {11, 5}};
    // clang-format on
    PressAt(kCentre);
    int held = 0;
    for (const Step& s : steps) {
        Hold(s.framesHeld - held);
        held = s.framesHeld;
        EXPECT_EQ(presses, s.presses) << "after " << held << " frames held";
    }
    ReleaseAt(kCentre);
    Hold(10);
    EXPECT_EQ(presses, 5) << "nothing once the pointer lifts";
}

TEST_F(UiRepeatButtonTest, LongFramesCatchUpOnEveryRepeatTheyCover) {
    PressAt(kCentre);
    Hold(1, 0.3f); // 0.3 s: before the first repeat
    EXPECT_EQ(presses, 1);
    Hold(1, 0.3f); // 0.6 s: the one at 0.45
    EXPECT_EQ(presses, 2);
    Hold(1, 0.3f); // 0.9 s: those at 0.65 and 0.85
    EXPECT_EQ(presses, 4);
}

TEST_F(UiRepeatButtonTest, RepeatsInRealTimeWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    PressAt(kCentre);
    Hold(5);
    EXPECT_EQ(presses, 2);
    Time::SetTimeScale(1.0f);
}

TEST_F(UiRepeatButtonTest, StopsWhenItStopsBeingInteractable) {
    PressAt(kCentre);
    button->interactable = false;
    Hold(10);
    EXPECT_EQ(presses, 1);
    ReleaseAt(kCentre);
    PressAt(kCentre);
    Hold(10);
    EXPECT_EQ(presses, 1) << "a press on a disabled button does nothing";
}

TEST_F(UiRepeatButtonTest, APressBesideTheButtonDoesNothing) {
    PressAt({100.0f, 100.0f});
    Hold(10);
    EXPECT_EQ(presses, 0);
}

} // namespace
} // namespace sf::ui::test
