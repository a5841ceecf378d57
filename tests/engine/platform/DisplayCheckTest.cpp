/*
 * Runs DisplayCheck::Evaluate over a table of driver pairs, without opening a window or touching
 * the environment. Each row becomes one named test through the parameterised suite, so a new case
 * needs only a new row. The rows show the rule: offscreen counts as a display only when the
 * request names it as a whole list entry, in any letter case, and an empty chosen driver is
 * Missing even if offscreen was requested.
 */
#include "engine/platform/DisplayCheck.h"

#include <gtest/gtest.h>

namespace sf::test {
namespace {

struct DisplayCase {
    // Becomes the end of the gtest name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* chosen;    // SDL's current video driver
    const char* requested; // SDL_VIDEODRIVER, null when unset
    DisplayStatus expected;
};

const DisplayCase kDisplayCases[] = {
    {"X11", "x11", nullptr, DisplayStatus::Available},
    {"Wayland", "wayland", nullptr, DisplayStatus::Available},
    {"X11AskedFor", "x11", "x11", DisplayStatus::Available},
    {"OffscreenFallbackWithNothingAsked", "offscreen", nullptr, DisplayStatus::Missing},
    {"OffscreenFallbackWithAnEmptyRequest", "offscreen", "", DisplayStatus::Missing},
    {"OffscreenAskedFor", "offscreen", "offscreen", DisplayStatus::Available},
    {"OffscreenAskedForInAnyCase", "offscreen", "OffScreen", DisplayStatus::Available},
    {"OffscreenAsTheListsFallback", "offscreen", "x11,offscreen", DisplayStatus::Available},
    {"OffscreenWhenAnotherDriverWasAsked", "offscreen", "wayland", DisplayStatus::Missing},
    {"ANameThatOnlyStartsWithOffscreen", "offscreen", "offscreenx", DisplayStatus::Missing},
    {"ANameThatOnlyEndsWithOffscreen", "offscreen", "myoffscreen", DisplayStatus::Missing},
    {"NoDriverAtAll", "", nullptr, DisplayStatus::Missing},
    {"NoDriverEvenWhenOffscreenWasAsked", "", "offscreen", DisplayStatus::Missing},
};

class DisplayChecks : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayChecks, TellAFallbackFromAChoice) {
    const DisplayCase& c = GetParam();
    EXPECT_EQ(DisplayCheck::Evaluate(c.chosen, c.requested), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Platform, DisplayChecks, testing::ValuesIn(kDisplayCases),
                         [](const testing::TestParamInfo<DisplayCase>& param) { return param.param.name; });

} // namespace
} // namespace sf::test
