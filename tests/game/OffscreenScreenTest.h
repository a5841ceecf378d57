#pragma once
// A game fixture drawn offscreen at a fixed size, for tests that judge what a player would see.
// One GL ES 3 context serves the whole suite; its tests skip on a machine that has none.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/DrawList2D.h"
#include "engine/core/Image.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenGlContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextFont.h"

namespace sf::game::test {

template <class Fixture, int Width, int Height>
class OffscreenScreenTest : public Fixture {
protected:
    static constexpr int kWidth = Width;
    static constexpr int kHeight = Height;

    static void SetUpTestSuite() {
        context = std::make_unique<OffscreenGlContext>();
        if (!context->Create(kWidth, kHeight)) context.reset();
    }
    static void TearDownTestSuite() { context.reset(); }

    void SetUp() override {
        if (!context) GTEST_SKIP() << "no GL ES 3 context on this machine";
        Fixture::SetUp();
        Camera::SetScreenSize(kWidth, kHeight);
        Input::events().ScreenSize(kWidth, kHeight);
        renderer = std::make_unique<SceneRenderer>();
        ASSERT_TRUE(renderer->Initialize());
        renderer->SetFont(&ui::TextFont::Default().font());
    }
    void TearDown() override {
        renderer.reset();
        if (context) Fixture::TearDown();
    }

    // The active scene as the window would show it, with the screen-space UI over it.
    Image Draw() {
        DrawList2D overlay;
        ui::Canvas::BuildAll(overlay);
        return Capture(&overlay);
    }
    // The scene alone, for what the UI would cover.
    Image DrawSceneOnly() { return Capture(nullptr); }

    inline static std::unique_ptr<OffscreenGlContext> context;
    std::unique_ptr<SceneRenderer> renderer;

private:
    Image Capture(const DrawList2D* overlay) {
        Scene* scenes[] = {SceneManager::activeScene()};
        renderer->Render(scenes, kWidth, kHeight, overlay);
        Image picture;
        EXPECT_TRUE(renderer->CaptureWindow(picture));
        return picture;
    }
};

} // namespace sf::game::test
