#pragma once
// The game as it ships: the real scenes, templates, level files and weapon table, started from
// the first loading screen, with no ad state or outside configuration carried between tests.

#include <string>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "game/core/LevelManager.h"
#include "game/scenes/GameScenes.h"
#include "game/services/QMAdvertisementManager.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {

class ShippedGameTest : public GameTest {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        GameTest::SetUp();
        QMAdvertisementManager::Instance().Reset();
        Application::SetContentFolder(SF_SOURCE_DIR "/content");
    }
    void TearDown() override {
        GameTest::TearDown();
        GameScenes::Shutdown();
        QMAdvertisementManager::Instance().Reset();
    }

    // One frame as the app runs it: input first.
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Input::BeginFrame();
            Frame(kDt);
        }
    }
    // Loads the game from its first scene, with no configuration folder of the user's.
    static void LoadGame(GameOptions options = {}) {
        options.configFolder = ::testing::TempDir() + "/no-config";
        SceneManager::LoadScene(GameScenes::Register(options));
        SceneManager::EndFrame();
    }
    // Loads the game and steps until its level is built; false if it never is.
    static bool StartGame(GameOptions options = {}) {
        LoadGame(options);
        for (int i = 0; i < 120; ++i) {
            Step();
            if (LevelManager* m = LevelManager::Instance(); m && m->GetCurrentLevelComponent()) return true;
        }
        return false;
    }
};

} // namespace sf::game::test
