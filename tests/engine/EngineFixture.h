#pragma once
// A new engine per test with one empty active scene, "Main", driven frame by frame. The fixtures
// of the modules build on it.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"

namespace sf::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("Main", [](Scene&) {});
        SceneManager::LoadScene("Main");
        SceneManager::EndFrame();
    }
    // Scenes go here rather than with the engine, while the derived fixture's members that their
    // teardown still reports into are alive.
    void TearDown() override { engine.Reset(); }
    static Scene& scene() { return *SceneManager::activeScene(); }
    // One whole frame of `dt` seconds.
    static void Frame(float dt = 1.0f / 60.0f) {
        SceneManager::Tick(dt);
        SceneManager::EndFrame();
    }
    static void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }

    Engine engine;
};

} // namespace sf::test
