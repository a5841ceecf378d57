/*
 * Checks how the render size follows from the window size and the last setting: a share is worked
 * out again from the current window, fixed pixels replace it, and a reset returns to the full
 * window.
 */
#include "engine/render/RenderResolution.h"

#include "engine/render/Camera.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

namespace sf::test {
namespace {

using RenderResolutionTest = EngineTest;

// A share of the window follows it when the phone turns; pixels set stay as they are.
TEST_F(RenderResolutionTest, AShareFollowsTheWindowAndPixelsStay) {
    Camera::SetScreenSize(400, 800);
    RenderResolution::SetScale(0.5f);
    EXPECT_TRUE(RenderResolution::isSet());
    EXPECT_EQ(RenderResolution::width(), 200);
    EXPECT_EQ(RenderResolution::height(), 400);
    // Only the window changes here, so the new size shows that the share is applied when the size
    // is read, not when it was set.
    Camera::SetScreenSize(800, 400);
    EXPECT_EQ(RenderResolution::width(), 400);
    EXPECT_EQ(RenderResolution::height(), 200);
    RenderResolution::Set(30, 50);
    Camera::SetScreenSize(400, 800);
    EXPECT_EQ(RenderResolution::width(), 30);
    EXPECT_EQ(RenderResolution::scale(), 1.0f) << "pixels replace the share";
    RenderResolution::Reset();
    EXPECT_FALSE(RenderResolution::isSet());
    EXPECT_EQ(RenderResolution::width(), 400);
}

TEST_F(RenderResolutionTest, ASharePastTheWholeOrNoneFollowsTheWholeWindow) {
    Camera::SetScreenSize(400, 800);
    // A share of exactly 1 counts as not set, just like the values outside the range.
    for (const float share : {0.0f, -1.0f, 1.0f, 2.0f}) {
        SCOPED_TRACE(share);
        RenderResolution::SetScale(share);
        EXPECT_FALSE(RenderResolution::isSet());
        EXPECT_EQ(RenderResolution::width(), 400);
    }
    // 0.001 * 400 is 0.4, which would otherwise truncate to zero.
    RenderResolution::SetScale(0.001f); // never below a pixel
    EXPECT_EQ(RenderResolution::width(), 1);
}

} // namespace
} // namespace sf::test
