/*
 * Tests the step from an edited design to a level file. Save takes the design, a generator that
 * builds it in the scene and a reader, and returns an empty string on success or an error text.
 * The tests check that the file equals the design's own serialised text, that one level remains in
 * the scene, and that a refused design leaves the file alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "game/core/Level.h"
#include "game/core/Palette.h"
#include "game/level/LevelGenerator.h"
#include "game/level/PrefabDataReader.h"
#include "game/templates/LevelTemplates.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tools/designer/LevelEditModel.h"
#include "tools/designer/LevelExport.h"

namespace sf::designer::test {
namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The designer's scene without its window: the real templates and the exporter.
class LevelExportTest : public sf::test::EngineTest {
protected:
    // The generator has to be given its templates before a level can be built, so Supply runs
    // before any test body.
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::OpenInMemory();
        game::Palette::Use(game::Palette{});
        Log::SetConsole(false);
        GameObject& holder = scene().CreateGameObject("Designer");
        generator = &scene().CreateGameObject("Level Generator", &holder.transform()).AddComponent<game::LevelGenerator>();
        game::LevelTemplates::Supply(*generator);
        reader = &holder.AddComponent<game::PrefabDataReader>();
    }
    void TearDown() override {
        Log::SetConsole(true);
        EngineTest::TearDown();
    }

    game::LevelGenerator* generator = nullptr;
    game::PrefabDataReader* reader = nullptr;
    TempFolder folder;
};

TEST_F(LevelExportTest, ASavedDesignIsTheDocumentEditedAndStaysTheLevelOnShow) {
    LevelEditModel model;
    model.Place(ObjectKind::MathGates, {0, 0, 40});
    // Sets field 0 of the gates just placed, as Place leaves the new object selected.
    model.SetField(0, 8);
    model.Place(ObjectKind::BreakableObstacle, {1.5f, 0, 60});
    model.Place(ObjectKind::RotatingObstacle, {0, 0, 90});
    model.Rotate(45);
    // With a level already on show, Save has one to replace, and a leftover would be counted
    // below.
    LevelExport::Build(model.level(), *generator); // what the view showed before the save
    const std::string path = folder / "designed.json";
    ASSERT_EQ(LevelExport::Save(model.level(), *generator, *reader, path), "");
    EXPECT_EQ(Contents(path), model.level().Serialise());
    // One level in the scene, even in the frame of the save.
    EXPECT_EQ(scene().FindAll<game::Level>().size(), 1u);
    // Counted again after a frame, and then saved a second time, to show that neither time nor
    // repetition changes the result.
    Frame();
    EXPECT_EQ(scene().FindAll<game::Level>().size(), 1u);
    EXPECT_EQ(LevelExport::Save(model.level(), *generator, *reader, path), "");
    EXPECT_EQ(Contents(path), model.level().Serialise());
}

TEST_F(LevelExportTest, ADesignTheGameWouldRefuseIsNotWritten) {
    const std::string path = folder / "kept.json";
    // Existing content, so that a refused save can be told from one that wrote or emptied the
    // file.
    std::ofstream(path) << "the old level";
    LevelEditModel model;
    model.Place(ObjectKind::Sign, {0, 0, 5000}); // past the longest road the game reads
    const std::string error = LevelExport::Save(model.level(), *generator, *reader, path);
    // The error has to name the list in the level file that holds the offending object.
    EXPECT_NE(error.find("Signs"), std::string::npos) << error;
    EXPECT_EQ(Contents(path), "the old level");
}

} // namespace
} // namespace sf::designer::test
