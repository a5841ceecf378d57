#include "engine/ui/RectTransformUtility.h"

#include "engine/scene/Transform.h"
#include "tests/engine/ui/UiFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace sf::ui::test {
namespace {

using UiUtilityTest = UiTest;

TEST_F(UiUtilityTest, WorldPointsLandInTheViewportWithTheirDepth) {
    // A camera at the origin looking down +z (the road), 90° vertical field of view, square viewport.
    const Mat4 projection = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f);
    const Mat4 view = glm::lookAt(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), Vec3(0.0f, 1.0f, 0.0f));
    const Mat4 viewProjection = projection * view;
    const Vec4 viewport{0.0f, 0.0f, 1000.0f, 1000.0f};
    struct Case {
        Vec3 world;
        Vec3 screen; // x, y pixels; z depth
    };
    // clang-format off
    const Case cases[] = {
        {{0, 0, 10}, {500, 500, 10}},  // straight ahead: the centre
        {{0, 10, 10}, {500, 1000, 10}}, // 45° up: the top edge
        {{-5, 0, 10}, {750, 500, 10}},  // looking along +z, world −x is screen right
        {{0, 0, -10}, {500, 500, -10}}, // behind: negative depth
    };
    // clang-format on
    for (const Case& c : cases) {
        const Vec3 s = RectTransformUtility::WorldToScreenPoint(viewProjection, viewport, c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-3f);
    }
    // On the camera plane itself the result stays finite.
    const Vec3 onPlane = RectTransformUtility::WorldToScreenPoint(viewProjection, viewport, {3, 0, 0});
    EXPECT_TRUE(std::isfinite(onPlane.x) && std::isfinite(onPlane.y));
}

TEST_F(UiUtilityTest, ScreenPointsBecomeLocalPointsOfARect) {
    RectTransform& panel = Element("panel", {400, 200}, {100, 0});
    panel.SetPivot({0, 0}); // local (0, 0) is the lower-left corner, at pixel (640, 960)
    Vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {700, 1000}, local));
    EXPECT_NEAR(local.x, 60.0f, 1e-3f);
    EXPECT_NEAR(local.y, 40.0f, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(panel, {700, 1000}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(panel, {600, 1000}));

    // Scaled and turned a quarter: pixel offsets map back through both.
    panel.transform().SetLocalScale({2, 2, 1});
    panel.transform().SetLocalEulerAngles({0, 0, 90});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {640 - 80, 960 + 20}, local));
    EXPECT_NEAR(local.x, 10.0f, 1e-3f);
    EXPECT_NEAR(local.y, 40.0f, 1e-3f);

    // Collapsed to nothing there is no answer, rather than a division by zero.
    panel.transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {700, 1000}, local));
    // A zero depth scale alone changes nothing on screen.
    panel.transform().SetLocalScale({1, 1, 0});
    panel.transform().SetLocalEulerAngles({0, 0, 0});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {700, 1000}, local));
    EXPECT_NEAR(local.x, 60.0f, 1e-3f);
}

TEST_F(UiUtilityTest, LocalPointsFollowTheCanvasScale) {
    canvas->SetScreenSize({540, 960}); // half the reference: one canvas unit is half a pixel
    canvas->UpdateLayout();
    RectTransform& full = Element("full", {0, 0});
    full.SetAnchors({0, 0}, {1, 1});
    Vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(full, {540, 960}, local));
    EXPECT_NEAR(local.x, 540.0f, 1e-3f); // the upper-right pixel is the rect's upper-right corner
    EXPECT_NEAR(local.y, 960.0f, 1e-3f);
}

} // namespace
} // namespace sf::ui::test
