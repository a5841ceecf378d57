/*
 * Draws on small white canvases and counts the pixels that changed, so shapes and text are checked
 * without stored pictures. Inked does the counting and IsPaper decides for one pixel. Comparing a
 * count over a region with the count over the whole canvas shows that nothing was drawn elsewhere.
 */
#include "tools/level_report/PlotCanvas.h"

#include <gtest/gtest.h>

namespace sf::levelreport::test {
namespace {

const Color kPaper = Colors::white;

// Only pure white is paper, so even a faint smoothed edge counts as ink.
bool IsPaper(const Image& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

// Pixels in the rectangle that are not the paper's.
int Inked(const Image& image, int left, int top, int right, int bottom) {
    // The right and bottom bounds are exclusive, so a width is simply right minus left.
    int inked = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            inked += IsPaper(image, x, y) ? 0 : 1;
    return inked;
}

TEST(PlotCanvasTest, ARectangleCoversExactlyItsPixelsAndClipsAtTheEdges) {
    PlotCanvas canvas(40, 30, kPaper);
    canvas.FillRect(10, 5, 8, 4, Colors::black);
    // Starts 5 pixels from both edges, so only 5 by 5 of its 20 by 20 remain.
    canvas.FillRect(35, 25, 20, 20, Colors::black);
    const Image& image = canvas.image();
    EXPECT_EQ(Inked(image, 0, 0, 40, 30), 8 * 4 + 5 * 5);
    EXPECT_EQ(Inked(image, 10, 5, 18, 9), 8 * 4);
    EXPECT_EQ(image.At(10, 5)[3], 255);
}

TEST(PlotCanvasTest, ALineInksAlongItselfAndNowhereElse) {
    PlotCanvas canvas(60, 60, kPaper);
    canvas.Line({5.0f, 5.0f}, {55.0f, 55.0f}, 2.0f, Colors::black);
    const Image& image = canvas.image();
    // Samples the diagonal at 6, 13 and so on up to 48, clear of both ends.
    for (int t = 6; t < 55; t += 7)
        EXPECT_FALSE(IsPaper(image, t, t)) << t;
    EXPECT_TRUE(IsPaper(image, 50, 10));
    EXPECT_TRUE(IsPaper(image, 10, 50));
    EXPECT_TRUE(IsPaper(image, 58, 58)) << "it stops at its end";
}

TEST(PlotCanvasTest, TextInksInsideItsBoxWithTheAlignmentAsked) {
    PlotCanvas canvas(300, 60, kPaper);
    ASSERT_TRUE(canvas.hasFont()) << "DejaVu Sans is part of the build's packages";
    canvas.Text("Level 12", 0.0f, 10.0f, 300.0f, 24.0f, Colors::black, HorizontalAlignment::Right);
    const Image& image = canvas.image();
    const int inked = Inked(image, 0, 0, 300, 60);
    // A low floor, as exact counts depend on how the font is rasterised.
    EXPECT_GT(inked, 150) << "eight glyphs at 24 px";
    EXPECT_EQ(Inked(image, 150, 10, 300, 45), inked) << "right-aligned, within a line of the box's top";
    PlotCanvas centred(300, 60, kPaper);
    centred.Text("Level 12", 0.0f, 10.0f, 300.0f, 24.0f, Colors::black, HorizontalAlignment::Center);
    // Centred text leaves 90 pixels free on both sides of the 300.
    EXPECT_EQ(Inked(centred.image(), 0, 0, 90, 60), 0);
    EXPECT_EQ(Inked(centred.image(), 210, 0, 300, 60), 0);
    EXPECT_GT(Inked(centred.image(), 100, 10, 200, 45), 150);
}

TEST(PlotCanvasTest, TranslucentInkBlendsWithThePaper) {
    PlotCanvas canvas(4, 4, kPaper);
    canvas.FillRect(0, 0, 4, 4, Colors::black.WithAlpha(0.5f));
    // Half black over white is 127.5, so rounding either way is accepted.
    EXPECT_NEAR(canvas.image().At(1, 1)[0], 128, 1);
}

} // namespace
} // namespace sf::levelreport::test
