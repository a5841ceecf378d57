#pragma once
// A new engine per test with one active scene, a fixed random seed, the lowest quality and a
// phone-sized screen.
// GlRenderTest adds an offscreen GL ES context and an initialised SceneRenderer.

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenGlContext.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/EngineFixture.h"

#include <GLES3/gl3.h>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

namespace sf::test {

class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        Random::Seed(1234);
        QualitySettings::SetQualityLevel(0);
        Camera::SetScreenSize(540, 960);
        EngineTest::SetUp();
    }
};

class GlRenderTest : public RenderTest {
protected:
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 160;

    static void SetUpTestSuite() {
        context = std::make_unique<OffscreenGlContext>();
        if (!context->Create(kWidth, kHeight)) {
            context.reset();
            return;
        }
        // Pictures differ between drivers: a failure's output says which one drew it.
        std::printf("GL renderer: %s, %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                    reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    }
    static void TearDownTestSuite() { context.reset(); }

    void SetUp() override {
        if (!context) GTEST_SKIP() << "no GL ES 3 context on this machine";
        RenderTest::SetUp();
        renderer = std::make_unique<SceneRenderer>();
        ASSERT_TRUE(renderer->Initialize());
    }
    void TearDown() override {
        renderer.reset();
        if (context) RenderTest::TearDown();
    }

    inline static std::unique_ptr<OffscreenGlContext> context;
    std::unique_ptr<SceneRenderer> renderer;
};

} // namespace sf::test
