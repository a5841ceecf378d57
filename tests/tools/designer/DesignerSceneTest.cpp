/*
 * Runs the level designer's scene without a window and checks when it may write to the file it was
 * opened on. Each test opens a path in a temporary folder, drives the controller that Open
 * returns, and compares what is on disk before and after Save. No action but Save may touch the
 * file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "game/core/GameIcons.h"
#include "game/core/Level.h"
#include "game/core/Palette.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tools/designer/DesignerScene.h"

namespace sf::designer::test {
namespace {

// Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
// cannot be opened gives an empty string.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The designer's scene with the shipped content, run without a window.
class DesignerSceneTest : public sf::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::OpenInMemory();
        Application::SetContentFolder(SF_SOURCE_DIR "/content");
        game::Palette::Use(game::Palette{});
        game::GameIcons::Register();
        Log::SetConsole(false);
    }
    void TearDown() override {
        Log::SetConsole(true);
        EngineTest::TearDown();
    }
    // The scene builder keeps its own copy of the path, because it stays registered after this
    // call returns. The frames let the scene start up before the controller is looked up.
    DesignerController& Open(const std::string& path) {
        SceneManager::Register("Designer", [path](Scene& s) { DesignerScene::Build(s, {path, "/bin/false", {}}); });
        SceneManager::LoadScene("Designer");
        SceneManager::EndFrame();
        Frames(3);
        return *scene().Find<DesignerController>();
    }

    TempFolder folder;
};

TEST_F(DesignerSceneTest, AHostileFileOpensAsTheErrorPanelOverANewLevelAndStaysUntouchedUntilASave) {
    const std::string path = folder / "hostile.json";
    // Faulty in two ways: 1e999 is too large for a double, and the brackets are never closed.
    const std::string hostile = "{\"MathGates\": [{\"LeftGateValue\": 1e999}], \"Signs\": [[[[[[[[";
    std::ofstream(path, std::ios::binary) << hostile;
    DesignerController& designer = Open(path);
    GameObject* error = scene().FindByName("Designer Canvas/Open Error");
    ASSERT_NE(error, nullptr);
    EXPECT_NE(scene().Find<game::Level>(), nullptr); // a new level on show behind it
    // Neither an undo, a change of view nor the passing of frames may write the file.
    designer.Tool("UNDO");
    designer.ToggleView();
    Frames(3);
    EXPECT_EQ(Contents(path), hostile);

    designer.Save(); // asked for: the new level replaces the damaged file
    LevelEditModel written;
    EXPECT_TRUE(written.Open(path));
    EXPECT_EQ(written.level().Serialise(), LevelEditModel::NewLevel().Serialise());
}

// A missing file is no error here, although LevelEditModel::Open reports it as one.
TEST_F(DesignerSceneTest, AMissingFileIsANewLevelWrittenOnlyBySaving) {
    const std::string path = folder / "new.json";
    DesignerController& designer = Open(path);
    EXPECT_EQ(scene().FindByName("Designer Canvas/Open Error"), nullptr);
    designer.Arm(ObjectKind::MathGates);
    Frames(3);
    EXPECT_FALSE(std::filesystem::exists(path));
    designer.Save();
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace
} // namespace sf::designer::test
