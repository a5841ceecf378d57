// The creative panel's number fields: what the operator reads is what the operation gets.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/creative/NumberField.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

class NumberFieldTest : public GameTest {
protected:
    // Loads a new scene on each call, so a table-driven test gets a new canvas and field for each
    // row. The field belongs to the scene loaded here, so use the returned reference only until
    // the next Make.
    NumberField& Make(float min, float max, float step, int decimals) {
        SceneManager::Register("Fields", [](Scene&) {});
        SceneManager::LoadScene("Fields");
        SceneManager::EndFrame();
        GameObject& canvas = ui::UiFactory::CreateCanvas(*SceneManager::activeScene(), "Canvas");
        NumberField& field = canvas.AddComponent<NumberField>();
        field.label = ui::UiFactory::CreateLabel(canvas, "Value", "", 40.0f);
        field.min = min;
        field.max = max;
        field.step = step;
        field.decimals = decimals;
        return field;
    }
};

TEST_F(NumberFieldTest, HoldsTheValueToItsRangeAndToThePlacesShown) {
    struct Case {
        float min, max, step;
        int decimals;
        float set;
        float value;
        const char* shown;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // clang-format off
    const Case cases[] = {
        {-100, 100, 0.1f, 1, 5.24f, 5.2f, "5.2"},
        {-100, 100, 0.1f, 1, -14.56f, -14.6f, "-14.6"},
        {-100, 100, 0.1f, 1, 1e9f, 100.0f, "100.0"},
        {0.1f, 5, 0.1f, 1, 0.0f, 0.1f, "0.1"},      // a multiplier never reaches 0
        {1, 85, 1, 0, 81.4f, 81.0f, "81"},
        {1, 85, 1, 0, nan, 1.0f, "1"},               // not a number leaves the value as it was
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        NumberField& field = Make(c.min, c.max, c.step, c.decimals);
        // Starting from the minimum gives the not-a-number row a known value to keep: 1 is set,
        // NaN is ignored, and 1 is still there. In the other rows the second SetValue replaces it.
        field.SetValue(c.min);
        field.SetValue(c.set);
        EXPECT_FLOAT_EQ(field.value(), c.value);
        EXPECT_EQ(field.label->text(), c.shown);
        // The number, the label and text() are checked together, so rounding only for display
        // would fail: 5.24 must be stored as 5.2, not just shown that way.
        EXPECT_EQ(field.text(), c.shown);
    }
}

TEST_F(NumberFieldTest, StepsStopAtTheEnds) {
    NumberField& field = Make(0.1f, 0.5f, 0.1f, 1);
    field.SetValue(0.3f);
    field.Step(1);
    EXPECT_FLOAT_EQ(field.value(), 0.4f);
    // From 0.4, five steps up would reach 0.9 without the limit; the field stops at 0.5. Ten steps
    // down would then reach -0.5 and stop at 0.1.
    for (int i = 0; i < 5; ++i) field.Step(1);
    EXPECT_FLOAT_EQ(field.value(), 0.5f);
    for (int i = 0; i < 10; ++i) field.Step(-1);
    EXPECT_FLOAT_EQ(field.value(), 0.1f);
    EXPECT_EQ(field.intValue(), 0);
}

} // namespace
} // namespace sf::game::test
