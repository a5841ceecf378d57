/*
 * Opens real SDL windows under different video drivers and checks the result, the sizes and the
 * state left behind. Each test sets its variables through a ScopedEnvironment declared before the
 * window, so the window is destroyed before the old values return.
 */
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/PlatformTestSupport.h"

namespace sf::test {
namespace {

TEST(WindowTest, OffscreenOnPurposeOpensAPortraitGlesWindow) {
    ScopedEnvironment env;
    env.Set("SDL_VIDEODRIVER", "offscreen");
    Window window;
    const WindowOpenResult result = window.Open(WindowDef{});
    ASSERT_TRUE(result) << result.detail;
    EXPECT_TRUE(window.IsOpen());
    EXPECT_EQ(window.videoDriver(), "offscreen");
    // The size an empty WindowDef gives, so a change of its defaults shows up here.
    EXPECT_EQ(window.size(), (PixelSize{540, 960}));
    EXPECT_EQ(window.drawableSize(), (PixelSize{540, 960}));
    EXPECT_NE(window.id(), 0u);
    window.SwapBuffers();

    window.Close();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(window.id(), 0u);
    EXPECT_EQ(window.size(), (PixelSize{0, 0}));
    window.SwapBuffers(); // harmless when closed
}

TEST(WindowTest, ReopensWithAnotherSizeAndToleratesVSyncItCannotHave) {
    ScopedEnvironment env;
    env.Set("SDL_VIDEODRIVER", "offscreen");
    Window window;
    ASSERT_TRUE(window.Open({.title = "first", .width = 200, .height = 100}));
    // There is no Close in between: Open itself has to replace the window it already holds.
    ASSERT_TRUE(
        window.Open({.title = "second", .width = 320, .height = 480, .resizable = false, .vsync = false}));
    EXPECT_EQ(window.drawableSize(), (PixelSize{320, 480}));
    EXPECT_FALSE(window.vsync());
    window.SetVSync(true); // whatever the driver says, the window stays usable
    window.SwapBuffers();
    EXPECT_TRUE(window.IsOpen());
}

TEST(WindowTest, AFallbackToOffscreenIsReportedAsNoDisplay) {
    ScopedEnvironment env;
    // With no driver named, SDL chooses one itself. Taking away X and Wayland can leave it only
    // the offscreen fallback.
    env.Set("SDL_VIDEODRIVER", nullptr);
    env.Set("DISPLAY", ":987654"); // no such X server
    env.Set("WAYLAND_DISPLAY", nullptr);
    Window window;
    const WindowOpenResult result = window.Open(WindowDef{});
    // Some other driver may still find a real screen, and then the fallback cannot be staged.
    if (result) GTEST_SKIP() << "this machine has a display without X or Wayland: " << window.videoDriver();
    EXPECT_EQ(result.error, WindowError::NoDisplay) << result.detail;
    EXPECT_FALSE(window.IsOpen());
    // Nothing was left half open: a window on purpose still opens afterwards.
    env.Set("SDL_VIDEODRIVER", "offscreen");
    EXPECT_TRUE(window.Open(WindowDef{}));
}

TEST(WindowTest, ADriverWithoutGlFailsCleanly) {
    ScopedEnvironment env;
    // SDL's dummy driver starts video but offers no OpenGL, so the failure comes at creation and
    // not at video start.
    env.Set("SDL_VIDEODRIVER", "dummy");
    Window window;
    const WindowOpenResult result = window.Open(WindowDef{});
    EXPECT_EQ(result.error, WindowError::CreateFailed);
    EXPECT_FALSE(result.detail.empty());
    EXPECT_FALSE(window.IsOpen());
}

TEST(WindowTest, AnUnknownDriverMeansNoVideo) {
    ScopedEnvironment env;
    // SDL tries only the drivers named here, so video itself fails to start.
    env.Set("SDL_VIDEODRIVER", "nosuchdriver");
    Window window;
    EXPECT_EQ(window.Open(WindowDef{}).error, WindowError::VideoUnavailable);
    EXPECT_FALSE(window.IsOpen());
}

} // namespace
} // namespace sf::test
