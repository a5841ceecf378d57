#pragma once
// A clean scene manager, clock, random seed and render settings per test, with one active scene.
// GlRenderTest adds an offscreen GL ES context and an initialised SceneRenderer.

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenGlContext.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderResolution.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <memory>

namespace sf::test {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Reset();
        Time::Reset();
        Random::Seed(1234);
        QualitySettings::SetQualityLevel(0);
        RenderResolution::Reset();
        Camera::SetScreenSize(540, 960);
        SceneManager::Register("Main", [](Scene&) {});
        SceneManager::LoadScene("Main");
        SceneManager::EndFrame();
    }
    void TearDown() override {
        SceneManager::Reset();
        Time::Reset();
        RenderResolution::Reset();
        QualitySettings::SetQualityLevel(2);
    }
    static Scene& scene() { return *SceneManager::activeScene(); }
    static void Frame(float dt = 1.0f / 60.0f) {
        SceneManager::Tick(dt);
        SceneManager::EndFrame();
    }
};

class GlRenderTest : public RenderTest {
protected:
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 160;

    static void SetUpTestSuite() {
        context = std::make_unique<OffscreenGlContext>();
        if (!context->Create(kWidth, kHeight)) context.reset();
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
