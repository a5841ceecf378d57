/*
 * Draws small sets of levels with DifficultyPlot::Draw and samples single pixels where bars, gaps
 * and markers should be. SlotX and MarginY repeat the plot's layout from its public constants, and
 * AxisTop supplies the scale for both. A change to the plot's margins or slot division must be
 * matched in these two helpers.
 */
#include "tools/level_report/DifficultyPlot.h"

#include "tests/tools/level_report/BotRunsForTests.h"

#include <gtest/gtest.h>

namespace sf::levelreport::test {
namespace {

using P = DifficultyPlot;

// Coordinates are cut to whole pixels and must lie inside the image.
Color PixelAt(const Image& image, float x, float y) {
    const std::uint8_t* p = image.At(static_cast<int>(x), static_cast<int>(y));
    return Color::FromBytes(p[0], p[1], p[2]);
}

// Within bar slot `slot` out of `slots`, by default off its centre, where the margin curve ends;
// and the y of `margin` on an axis up to `top`.
float SlotX(size_t slot, size_t slots, float offCentre = 0.2f) {
    // The plot area is shared equally by the slots. With the default offset, slot 0 is sampled at
    // 0.7 of its width and slot 1 at 1.7.
    const float width = (P::kWidth - P::kLeft - P::kRight) / static_cast<float>(slots);
    return P::kLeft + (static_cast<float>(slot) + 0.5f + offCentre) * width;
}
float MarginY(float margin, float top) {
    // Image y grows downwards: a margin equal to top lands on kTop, and a margin of 0 on the foot
    // at kHeight - kBottom.
    const float height = P::kHeight - P::kTop - P::kBottom;
    return P::kTop + height * (1.0f - margin / top);
}

TEST(DifficultyPlotTest, EachLevelIsABarAsTallAsItsMarginInTheColourOfItsWins) {
    // The margins are medians with a loss as 0: 10, then 20 from 20, 0 and 20, then 0. The second
    // level's loss changes its colour but not its height.
    std::vector<LevelPlays> levels = {Level(1, {10, 10}), Level(2, {20, 0, 20}), Level(3, {0, 0})};
    levels.push_back(LevelPlays(1, true, {}, {Won(5)}));
    const Image image = P::Draw(levels, 3, {});
    ASSERT_EQ(image.width, P::kWidth);
    ASSERT_EQ(image.height, P::kHeight);
    const float top = P::AxisTop(levels);
    ASSERT_FLOAT_EQ(top, 20.0f);
    // Three ladder levels and one bonus level, plus the empty slots between them.
    const size_t slots = 4 + P::kBonusGap;
    // Inside each bar just under its top, and just above the top of the shorter one.
    EXPECT_EQ(PixelAt(image, SlotX(0, slots), MarginY(10.0f, top) + 4.0f), P::kAllWon);
    EXPECT_NE(PixelAt(image, SlotX(0, slots), MarginY(10.0f, top) - 4.0f), P::kAllWon);
    EXPECT_EQ(PixelAt(image, SlotX(1, slots), MarginY(20.0f, top) + 4.0f), P::kSomeLost);
    EXPECT_EQ(PixelAt(image, SlotX(2, slots), MarginY(0.0f, top) - 3.0f), P::kAllLost)
        << "a level lost everywhere still shows, at the foot of the axis";
    EXPECT_EQ(PixelAt(image, SlotX(3 + P::kBonusGap, slots), MarginY(5.0f, top) + 4.0f), P::kAllWon)
        << "the bonus level sits after the gap";
    // Slot 3 is the first of the gap. A bonus bar drawn there would cover the height of margin 1,
    // as its own margin is 5.
    EXPECT_NE(PixelAt(image, SlotX(3, slots), MarginY(1.0f, top)), P::kAllWon) << "the gap is empty";
}

TEST(DifficultyPlotTest, ASpikeWithNoRestIsMarkedAboveItsBar) {
    const std::vector<LevelPlays> levels = {Level(1, {10}), Level(2, {10}), Level(3, {10}),
                                            Level(4, {2}),  Level(5, {3}),  Level(6, {4})};
    const float top = P::AxisTop(levels);
    // The marker is looked for around a point 20 pixels above the top of the spike's bar.
    const float above = MarginY(2.0f, top) - 20.0f;
    // Counts strongly red pixels in a window of 25 by 13, so the test doesn't depend on the
    // marker's exact shape.
    auto redNear = [&](const Image& image) {
        int red = 0;
        for (float dy = -12.0f; dy <= 12.0f; dy += 1.0f)
            for (float dx = -6.0f; dx <= 6.0f; dx += 1.0f)
                red += PixelAt(image, SlotX(3, 6, 0.0f) + dx, above + dy).r > 0.7f &&
                       PixelAt(image, SlotX(3, 6, 0.0f) + dx, above + dy).g < 0.4f;
        return red;
    };
    EXPECT_GT(redNear(P::Draw(levels, 6, {{3, 10.0f, false}})), 10);
    EXPECT_EQ(redNear(P::Draw(levels, 6, {{3, 10.0f, true}})), 0) << "a spike with its rest is no warning";
}

TEST(DifficultyPlotTest, TheAxisEndsOnARoundNumberAboveEveryMargin) {
    // A margin of 0 still gets an axis of 2, which keeps the division by top valid. A margin
    // already on a step keeps it, 10 giving 10, while 11 goes up to 15.
    const struct {
        int margin;
        float top;
    } cases[] = {{0, 2.0f}, {7, 8.0f}, {10, 10.0f}, {11, 15.0f}, {38, 40.0f}, {51, 60.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(P::AxisTop({Level(1, {c.margin})}), c.top) << c.margin;
}

} // namespace
} // namespace sf::levelreport::test
