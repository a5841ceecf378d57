/*
 * Checks where rects end up on a 1080 × 1920 screen, given their anchors, pivot, size and parents,
 * and how a canvas scales its layout to other screens. The tests change one property at a time and
 * compare world corners, or the anchored position read back, with numbers worked out by hand.
 * Several read the corners right after a change without running a frame, so the layout must be up
 * to date whenever it is asked for.
 */
#include "engine/scene/Transform.h"
#include "tests/engine/ui/UiFixture.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace sf::ui::test {
namespace {

::testing::AssertionResult Near(Vec2 a, Vec2 b, float eps = 1e-3f) {
    // The tolerance holds for each axis on its own. On failure both points are printed, which a
    // plain true or false would hide.
    if (std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

Vec2 LowerLeft(const RectTransform& rt) {
    // Corners run 0 lower left, 2 upper right, 3 lower right, counted in the rect's own frame, so
    // a rotated rect's "lower left" may lie elsewhere on screen.
    return Vec2(rt.GetWorldCorners()[0]);
}
Vec2 UpperRight(const RectTransform& rt) {
    return Vec2(rt.GetWorldCorners()[2]);
}

using UiRectLayoutTest = UiTest;

TEST_F(UiRectLayoutTest, AnchorsPivotAndSizePlaceTheRectOnScreen) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vec2 lowerLeft, upperRight; // window pixels on the 1080 × 1920 screen
    };
    // clang-format off
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910}, {640, 1010}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
        {"upper-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-30, -40}, {100, 100}, {950, 1780}, {1050, 1880}},
        {"stretched with an inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {50, 100}, {1030, 1820}},
        {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {0, 120}, {0, 1750}, {1080, 1870}},
        {"middle half, pivot at its left", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {0, 0}, {0, 100}, {270, 910}, {810, 1010}},
        {"pivot off centre moves the rect, not the point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {200, 100},
         {490, 885}, {690, 985}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Top bar: the anchors sit at y 1920, -50 puts the top pivot at 1870, and height 120 ends
        // at 1750. Last row: the pivot stays at (540, 960), so the left edge is 540 - 0.25 × 200 =
        // 490 and the bottom 960 - 0.75 × 100 = 885.
        SCOPED_TRACE(c.what);
        RectTransform& rt = Element(c.what, c.sizeDelta);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        // Comes after anchors and pivot, so the position is measured against their final values.
        rt.SetAnchoredPosition(c.anchored);
        EXPECT_TRUE(Near(LowerLeft(rt), c.lowerLeft));
        EXPECT_TRUE(Near(UpperRight(rt), c.upperRight));
        EXPECT_TRUE(Near(rt.anchoredPosition(), c.anchored));
    }
}

TEST_F(UiRectLayoutTest, ChildrenFollowTheirParentsRectScaleAndRotation) {
    RectTransform& panel = Element("panel", {-200, -400}); // 880 × 1520, centred
    panel.SetAnchors({0, 0}, {1, 1});
    RectTransform& corner = Element("corner", {80, 80}, {0, 0}, &panel.transform());
    // Tied to the panel's lower-right corner, which is at (980, 200); 80 pixels of height bring
    // the top to 280.
    corner.SetAnchors({1, 0}, {1, 0});
    corner.SetPivot({1, 0});
    EXPECT_TRUE(Near(UpperRight(corner), {980, 280}));

    // A smaller parent pulls the anchored child along at once.
    panel.SetSizeDelta({-400, -400});
    // The panel is now 680 wide, so its right edge is 540 + 340 = 880.
    EXPECT_TRUE(Near(UpperRight(corner), {880, 280}));

    // Scale and rotation come from the parent's Transform, about its pivot (the screen centre).
    panel.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    // Distances from the centre are halved: 540 + 340 / 2 = 710 and 960 - 680 / 2 = 620.
    EXPECT_TRUE(Near(UpperRight(corner), {710, 620}));
    // Back to full scale, so that the rotation is measured alone.
    panel.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    panel.transform().SetLocalEulerAngles({0, 0, 90});
    // Its lower-right corner (340, -760) from the centre turns to (760, 340).
    EXPECT_TRUE(Near(Vec2(corner.GetWorldCorners()[3]), {540 + 760, 960 + 340}));
}

TEST_F(UiRectLayoutTest, AMoveThroughTheTransformBecomesTheAnchoredPosition) {
    RectTransform& panel = Element("panel", {400, 400});
    RectTransform& knob = Element("knob", {50, 50}, {0, 0}, &panel.transform());
    knob.SetAnchors({0, 0.5f}, {0, 0.5f}); // left edge of the panel: x −200 from its centre

    knob.transform().SetLocalPosition({-180, 0, 0}); // as a local move tween would
    // -180 is 20 to the right of the anchor at -200.
    EXPECT_TRUE(Near(knob.anchoredPosition(), {20, 0}));
    // The parent growing keeps that anchored position from the left edge.
    panel.SetSizeDelta({600, 400});
    // The left edge has moved to -300, and 20 to its right is -280.
    EXPECT_TRUE(Near(Vec2(knob.transform().localPosition()), {-280, 0}));
    EXPECT_TRUE(Near(knob.anchoredPosition(), {20, 0}));
}

TEST_F(UiRectLayoutTest, ReparentingKeepsTheWorldPlaceOrTheAnchoredPosition) {
    RectTransform& left = Element("left", {300, 300}, {-300, 0});
    RectTransform& right = Element("right", {300, 300}, {300, 0});
    RectTransform& badge = Element("badge", {60, 60}, {10, 10}, &left.transform());
    const Vec2 before = LowerLeft(badge);

    badge.transform().SetParent(&right.transform(), true);
    EXPECT_TRUE(Near(LowerLeft(badge), before));
    // The badge's centre is at x 540 - 300 + 10 = 250, the new parent's at 840, so the offset is
    // 250 - 840 = -590.
    EXPECT_TRUE(Near(badge.anchoredPosition(), {-590, 10}));

    badge.transform().SetParent(&left.transform(), false);
    // Whatever offset the move left behind, (10, 10) under the old parent must be the first place
    // again.
    badge.SetAnchoredPosition({10, 10});
    EXPECT_TRUE(Near(LowerLeft(badge), before));
}

TEST_F(UiRectLayoutTest, SetSizeGivesTheRectThatSizeWhateverTheAnchors) {
    RectTransform& bar = Element("bar", {0, 0});
    bar.SetAnchors({0, 0}, {0.5f, 1});
    bar.SetSize({300, 200});
    EXPECT_EQ(bar.rect().size(), Vec2(300, 200));
    // The anchors span 540 × 1920, and sizeDelta is the wanted size minus that span: -240 and
    // -1720.
    EXPECT_EQ(bar.sizeDelta(), Vec2(300 - 540, 200 - 1920));
}

TEST_F(UiRectLayoutTest, CanvasScalesTheReferenceLayoutToTheScreen) {
    // Scale blends the width ratio and the height ratio to the 1080 × 1920 reference: match 0
    // takes the width, 1 the height, and 0.5 the square root of their product. In landscape 1920 /
    // 1080 times 1080 / 1920 is 1, hence scale 1.
    struct Case {
        Vec2 screen;
        float match;
        float scale; // pixels per canvas unit
    };
    // clang-format off
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},     {{540, 960}, 0.5f, 0.5f},  {{1440, 2560}, 0.5f, 4.0f / 3.0f},
        {{1080, 2340}, 0.0f, 1.0f},     {{1080, 2340}, 1.0f, 2340.0f / 1920.0f},
        {{1080, 2340}, 0.5f, std::sqrt(2340.0f / 1920.0f)}, // halfway in log scale
        {{1920, 1080}, 0.5f, 1.0f},     // landscape: width and height pull equally
    };
    // clang-format on
    RectTransform& corner = Element("corner", {100, 100});
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    RectTransform& centre = Element("centre", {100, 100});
    for (const Case& c : cases) {
        char what[64];
        std::snprintf(what, sizeof what, "%gx%g match %g", static_cast<double>(c.screen.x),
                      static_cast<double>(c.screen.y), static_cast<double>(c.match));
        SCOPED_TRACE(what);
        canvas->matchWidthOrHeight = c.match;
        canvas->SetScreenSize(c.screen);
        // Applies the new screen size and match before the values are read.
        canvas->UpdateLayout();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        // The canvas measures itself in its own units: 540 × 960 pixels at scale 0.5 are 1080 ×
        // 1920 units.
        EXPECT_TRUE(Near(canvas->size(), c.screen / c.scale, 1e-2f));
        EXPECT_TRUE(Near(UpperRight(corner), c.screen, 1e-2f)); // stays in the screen's corner
        EXPECT_TRUE(Near(UpperRight(centre) - LowerLeft(centre), Vec2(100 * c.scale), 1e-2f));
        EXPECT_TRUE(Near(0.5f * (UpperRight(centre) + LowerLeft(centre)), c.screen * 0.5f, 1e-2f));
    }
}

TEST_F(UiRectLayoutTest, CanvasFollowsTheInputScreenSizeUnlessSet) {
    // Gives up a size set by hand, so that the event below can take effect.
    canvas->UseInputScreenSize();
    Input::events().ScreenSize(540, 960);
    // The size event is queued, and a frame has to run before the canvas can see it.
    Frame();
    canvas->UpdateLayout();
    EXPECT_EQ(canvas->screenSize(), Vec2(540, 960));
    // Both ratios are 0.5 here, so the result is the same whatever the match.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
}

} // namespace
} // namespace sf::ui::test
