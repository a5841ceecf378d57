/*
 * Checks the slider and the toggle by driving them with presses, moves and taps in screen pixels,
 * and by setting them from code. A fixture for each control builds a small widget tree, adds an
 * EventSystem so that touches are delivered, and collects the announced values in a vector. The
 * tests then compare that vector, the control's value and the rects or graphic it steers. The base
 * fixture's SetUp has to run first, because the scene and the elements come from it.
 */
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace sf::ui::test {
namespace {

class UiSliderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene().CreateGameObject("EventSystem").AddComponent<EventSystem>();
        // A 600 × 80 track across the middle of the screen (x 240 .. 840), fill and handle inside.
        RectTransform& root = Element("slider", {600, 80});
        root.gameObject().AddComponent<Image>();
        slider = &root.gameObject().AddComponent<Slider>();
        RectTransform& fillArea = Element("fill area", {0, 0}, {0, 0}, &root.transform());
        // Anchors 0 to 1 with zero size make the area match the track exactly, so an anchor
        // fraction of the fill inside it is also a fraction of the 600 pixels.
        fillArea.SetAnchors({0, 0}, {1, 1});
        RectTransform& fill = Element("fill", {0, 0}, {0, 0}, &fillArea.transform());
        fill.gameObject().AddComponent<Image>();
        RectTransform& handleArea = Element("handle area", {0, 0}, {0, 0}, &root.transform());
        handleArea.SetAnchors({0, 0}, {1, 1});
        // 60 pixels wide, so a handle centred at x 540 spans 510 .. 570; the drag tests rely on
        // these numbers.
        RectTransform& handle = Element("handle", {60, 0}, {0, 0}, &handleArea.transform());
        handle.gameObject().AddComponent<Image>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
        Frame();
    }
    // Turns a fraction of the track's length into a screen point at its middle height: 0.2 gives
    // 240 + 120 = 360.
    static Vec2 Along(float fraction) { return {240.0f + 600.0f * fraction, 960.0f}; }

    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(UiSliderTest, WholeNumbersSnapEveryValueToAStep) {
    struct Case {
        float set, expected;
    };
    // clang-format off
    const Case cases[] = {{0.4f, 0.0f}, {0.5f, 1.0f}, {1.49f, 1.0f}, {1.6f, 2.0f}, {5.0f, 2.0f}, {-3.0f, 0.0f}};
    // Starting from 0, the row 0.4 rounds to 0 and is no change, 0.5 rounds up to 1, 1.49 stays 1,
    // 1.6 becomes 2, 5 is held at the maximum 2 and -3 at the minimum 0.
    slider->SetRange(0, 2);
    slider->SetWholeNumbers(true);
    for (const Case& c : cases) {
        char what[32];
        std::snprintf(what, sizeof what, "set %g", static_cast<double>(c.set));
        SCOPED_TRACE(what);
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.expected);
    }
    // Only real changes were announced.
    EXPECT_EQ(changes, (std::vector<float>{1.0f, 2.0f, 0.0f}));
}

TEST_F(UiSliderTest, DraggingAlongTheTrackPicksStepsAndMovesFillAndHandle) {
    slider->SetRange(0, 2);
    slider->SetWholeNumbers(true);
    PressAt(Along(0.2f)); // 0.4 rounds to 0: no change
    MoveTo(Along(0.77f));  // 1.54 → 2
    MoveTo(Along(0.5f));   // 1
    MoveTo(Along(0.55f));  // still 1
    ReleaseAt(Along(0.55f));
    EXPECT_EQ(changes, (std::vector<float>{2.0f, 1.0f}));
    EXPECT_EQ(slider->value(), 1.0f);
    // Value 1 in the range 0 .. 2 is half the track: the anchors carry the normalized value, not
    // the raw one.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin().x, 0.5f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMax().x, 0.5f);
    // The fill reaches from the track's start to the handle's centre.
    EXPECT_FLOAT_EQ(slider->fillRect->GetWorldCorners()[2].x, 540.0f);
    EXPECT_FLOAT_EQ(slider->handleRect->GetWorldCorners()[0].x, 510.0f);
}

TEST_F(UiSliderTest, PressingTheHandleKeepsItUnderTheFinger) {
    slider->SetValue(0.5f);
    changes.clear();
    PressAt({560, 960}); // 20 px right of the handle's centre: no jump
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // The 20 pixels between finger and centre are kept: 620 - 20 = 600, and (600 - 240) / 600 =
    // 0.6.
    MoveTo({620, 960});
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
    ReleaseAt({620, 960});
}

TEST_F(UiSliderTest, ReversedAndVerticalDirectionsReadTheirAxis) {
    slider->direction = Slider::Direction::RightToLeft;
    // x 780 is 0.9 from the left but 0.1 from the right, where this direction starts, so the fill
    // spans anchors 0.9 .. 1.
    PressAt(Along(0.9f));
    ReleaseAt(Along(0.9f));
    EXPECT_NEAR(slider->value(), 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMin().x, 0.9f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().x, 1.0f);

    slider->direction = Slider::Direction::BottomToTop;
    RectTransform::Of(slider->gameObject()).SetSizeDelta({80, 600}); // a tall track (y 660 .. 1260)
    // (1110 - 660) / 600 = 0.75 of the way up.
    PressAt({540, 960 + 150});
    ReleaseAt({540, 960 + 150});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().y, 0.75f);
}

TEST_F(UiSliderTest, RangeChangesKeepTheValueInsideAndANonInteractableSliderIgnoresDrags) {
    slider->SetValue(0.8f);
    changes.clear();
    // 0.8 no longer fits, and being pushed down to 0.5 counts as a change that subscribers hear
    // about.
    slider->SetRange(0, 0.5f);
    EXPECT_EQ(changes, (std::vector<float>{0.5f}));
    slider->SetRange(3, 1); // max below min is raised to min
    EXPECT_EQ(slider->value(), 3.0f);
    // With both ends at 3 the range has no width, so the fraction cannot come from a plain
    // division; 0 is the agreed result.
    EXPECT_EQ(slider->normalizedValue(), 0.0f);

    slider->SetRange(0, 1);
    slider->SetValueWithoutNotify(0.25f);
    // Going from 3 .. 3 to 0 .. 1 moves the value and may announce it, so the list is emptied
    // before the drag.
    changes.clear();
    slider->interactable = false;
    PressAt(Along(0.9f));
    MoveTo(Along(0.1f));
    ReleaseAt(Along(0.1f));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(slider->value(), 0.25f);
}

class UiToggleTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene().CreateGameObject("EventSystem").AddComponent<EventSystem>();
        RectTransform& root = Element("switch", {200, 100});
        root.gameObject().AddComponent<Image>();
        toggle = &root.gameObject().AddComponent<Toggle>();
        // The mark lies inside the switch, right where the tests tap, and has no handler of its
        // own.
        check = &Element("check", {80, 80}, {0, 0}, &root.transform()).gameObject().AddComponent<Image>();
        toggle->graphic = check;
        toggle->onValueChanged.Subscribe([this](bool on) { changes.push_back(on); });
        Frame();
    }
    Toggle* toggle = nullptr;
    Image* check = nullptr;
    std::vector<bool> changes;
};
// clang-format on

TEST_F(UiToggleTest, ClickFlipsItAndItsGraphicFollows) {
    // Nothing has set the toggle yet: on is its starting state, and the tests below build on that.
    EXPECT_TRUE(toggle->isOn());
    Tap({540, 960});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    Tap({540, 960});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(UiToggleTest, SettingTheSameValueOrWithoutNotifyAnnouncesNothing) {
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->enabled());
    EXPECT_TRUE(changes.empty());
    // A real change again, because the silent call left the toggle off. It also shows that the
    // subscription works, so the empty list above means something.
    toggle->SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}

TEST_F(UiToggleTest, ANonInteractableToggleStaysAsItIs) {
    toggle->interactable = false;
    Tap({540, 960});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(changes.empty());
}

} // namespace
} // namespace sf::ui::test
