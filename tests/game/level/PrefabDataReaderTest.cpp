/*
 * Checks that a level survives the trip from LevelData into scene objects and back. LevelGenerator
 * builds the objects, then PrefabDataReader scans the active scene into its _levelData, which is
 * serialised in memory or, through ReadData, written as a JSON file. The fixture loads a scene
 * holding both components and points the reader at a temporary folder, so exports land away from
 * the real content. Tests that build several levels destroy the current one and end the frame
 * before the next build, because a scan reads whatever the scene then holds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/level/LevelGenerator.h"
#include "game/level/PrefabDataReader.h"
#include "game/objects/Obstacle.h"
#include "game/templates/LevelTemplates.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

std::string Contents(const std::string& path) {
    // Binary mode keeps line endings untranslated, so the string can be compared byte for byte
    // with Serialise(). A file that cannot be opened yields an empty string rather than an error.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The generator with the real templates in a plain level scene, and the exporter beside it.
class PrefabDataReaderTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The scene has to be registered before it is loaded by name, and loaded before reader()
        // is used, since the reader is a component which this callback adds.
        SceneManager::Register("Level", [](Scene& s) {
            LevelTemplates::Supply(s.CreateGameObject("Level Generator").AddComponent<LevelGenerator>());
            s.CreateGameObject("Prefab Data Reader").AddComponent<PrefabDataReader>();
        });
        SceneManager::LoadScene("Level");
        SceneManager::EndFrame();
        reader().shippedDataFolder = folder.path();
        std::filesystem::create_directory(folder / "LevelsData");
        std::filesystem::create_directory(folder / "BonusLevelsData");
    }
    static LevelGenerator& generator() { return *LevelGenerator::Instance(); }
    static PrefabDataReader& reader() { return *PrefabDataReader::Instance(); }
    static Scene& scene() { return *SceneManager::activeScene(); }
    // Scans afresh on each call, so the result reflects the scene as it is now and not an earlier
    // scan. The document comes straight from _levelData, with no need for ReadData or a level file
    // name.
    static std::string Exported() {
        reader().Scan();
        return reader()._levelData.Serialise();
    }

    TempFolder folder;
};

// One of every record with values unlike any default, rotations included.
LevelData EveryKind() {
    LevelData d;
    d.levelInfoData = {7, 3};
    d.finishData = {{0, 0, 150}, FinishType::Cross};
    d.tutorials = {{{0, 0, 4}}};
    d.roaringGiants = {{{0, 0, 120}}};
    d.roadParts = {{{0, 0, 0}}, {{0, 0, 30}}};
    d.collectableStickmans = {{{-1.5f, 0, 10}}, {{1.5f, 0, 12.25f}}};
    d.moneyDatas = {{{1, 0.5f, 14}, {0, 90, 0}}};
    // The second obstacle's type is given as the plain number 15, which has to come back from the
    // scene unchanged.
    d.breakableObstacles = {{{0, 0, 20}, 3, 40, false, true, BreakableObstacleType::Money3},
                            {{1, 0, 22}, 5, 60, true, false, static_cast<BreakableObstacleType>(15)}};
    d.mathGates = {{{0, 0, 30}, 5, -3, true, false}, {{0, 0, 40}, -2, 10, false, true}};
    d.skinCases = {{{0, 0, 50}, 100, 2, 4}};
    d.explosiveBarrels = {{{-1, 0, 55}, 30, 1, 80}};
    d.escapingGiants = {{{0, 0, 60}, 2.5f, 500, 6, 4, {0.2f, 0.4f, 0.6f, 1}}};
    d.jumpRamps = {{{0, 0, 70}, {0, 270, 0}, 3, 1.25f, 12}};
    d.turnPlatforms = {{{0, 0, 80}, {0, 45, 0}}};
    // Four different types paired with the numbers 2, 1, 3 and 4: a record that came back with a
    // neighbour's type or number would show in the comparison.
    d.obstacles = {{{0, 0, 90}, {0, 0, 0}, ObstacleType::Spike, 2, true},
                   {{1, 0, 92}, {0, 180, 0}, ObstacleType::VerticlePipe, 1, false},
                   {{0, 0, 94}, {0, 0, 0}, ObstacleType::SinglePipe, 3, false},
                   {{0, 0, 96}, {0, 0, 0}, ObstacleType::DoublePipe, 4, true}};
    d.rotatingObstacles = {{{0, 0, 100}, {0, 30, 0}}};
    d.signs = {{{3, 0, 110}, {0, 315, 0}}};
    d.bonusLevelSigns = {{{0, 0, 130}, {0, 90, 0}}};
    return d;
}

TEST_F(PrefabDataReaderTest, EveryShippedLevelExportsToTheFileItWasBuiltFrom) {
    int checked = 0;
    for (const char* folderName : {"LevelsData", "BonusLevelsData"}) {
        const std::filesystem::path levels = std::filesystem::path(SF_SOURCE_DIR "/content") / folderName;
        // A folder that is absent is skipped here without failing; the count at the end of the
        // test is what notices that too few levels were read.
        if (!std::filesystem::exists(levels)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(levels)) {
            const std::string text = Contents(entry.path().string());
            LevelData data;
            // A fatal assertion, because building from data that did not parse would make the
            // comparison below meaningless. It ends the whole test, not just this file's turn.
            ASSERT_TRUE(LevelData::Parse(text, data, entry.path().string())) << entry.path();
            generator().BuildLevel(data, entry.path().stem().string());
            // Equal as documents: the file may spell a zero "-0.0" where the scene reads 0.
            const nlohmann::json file = nlohmann::json::parse(text);
            const nlohmann::json exported = nlohmann::json::parse(Exported());
            // On a mismatch the message carries a JSON patch from the file to the export, which
            // points at the differing fields instead of printing two whole levels.
            EXPECT_EQ(exported, file) << entry.path() << ": " << nlohmann::json::diff(file, exported).dump();
            // The level must be gone before the next pass, or the next scan could pick up objects
            // of both.
            scene().Destroy(*generator()._baseLevelObject.Get());
            SceneManager::EndFrame();
            ++checked;
        }
    }
    // Without a lower bound the test would pass having compared nothing, for example when neither
    // folder exists.
    EXPECT_GE(checked, 80);
}

TEST_F(PrefabDataReaderTest, EveryKindOfRecordAndEveryFieldComesBack) {
    const LevelData original = EveryKind();
    generator().BuildLevel(original, "5");
    // Compared as text, which is stricter than the JSON comparison used for the shipped files: the
    // order of records and the spelling of numbers must match too.
    EXPECT_EQ(Exported(), original.Serialise());
    EXPECT_EQ(Exported(), original.Serialise()); // the same scene twice, the same document
}

TEST_F(PrefabDataReaderTest, WritesTheFileNamedAfterTheLevelObject) {
    struct Case {
        const char* objectName;
        bool bonus;
        const char* file;
    };
    // The file name is the object's name without "(Clone)" and, for a bonus level, without
    // "Bonus_": "Bonus_3(Clone)" becomes 3.json. The flag passed to ReadData goes with the folder.
    const Case cases[] = {{"12(Clone)", false, "LevelsData/12.json"}, {"Bonus_3(Clone)", true, "BonusLevelsData/3.json"}};
    for (const Case& c : cases) {
        generator().BuildLevel(EveryKind(), c.objectName);
        // Stops at the first failed export and prints the reader's own reason, since there would
        // be no new file to compare.
        ASSERT_TRUE(reader().ReadData(c.bonus)) << reader().lastError();
        EXPECT_EQ(Contents(folder / c.file), EveryKind().Serialise()) << c.file;
        scene().Destroy(*generator()._baseLevelObject.Get());
        SceneManager::EndFrame();
    }
}

TEST_F(PrefabDataReaderTest, WritesNothingItCouldNotReadBack) {
    // A level name that climbs out of the data folder, and a scene outside the format's limits.
    generator().BuildLevel(EveryKind(), "../../escape");
    EXPECT_FALSE(reader().ReadData(false));
    EXPECT_NE(reader().lastError().find("plain file name"), std::string::npos);
    scene().Destroy(*generator()._baseLevelObject.Get());
    SceneManager::EndFrame();

    const std::string existing = folder / "LevelsData/9.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // export is tried.
    std::ofstream(existing) << "kept";
    generator().BuildLevel(EveryKind(), "9");
    // Moves the sign to x = 500, outside what the format accepts. The error has to name the record
    // kind, and the refused export must leave the earlier 9.json as it was.
    scene().FindWithTag(LevelGenerator::kSignTag)->transform().SetPosition({500, 0, 0});
    EXPECT_FALSE(reader().ReadData(false));
    EXPECT_NE(reader().lastError().find("Signs"), std::string::npos) << reader().lastError();
    EXPECT_EQ(Contents(existing), "kept");

    scene().Destroy(*generator()._baseLevelObject.Get());
    SceneManager::EndFrame();
    // With the level destroyed there is nothing to export, which is reported as a failure with its
    // own message.
    EXPECT_FALSE(reader().ReadData(false));
    EXPECT_EQ(reader().lastError(), "no level in the scene");
}

TEST_F(PrefabDataReaderTest, WhatCountsAsPartOfTheLevel) {
    LevelData original = EveryKind();
    generator().BuildLevel(original, "4");
    // An inactive stickman still belongs to the level; an inactive sign does not.
    scene().FindByName("4/Collectable Stickman Manager")->transform().GetChild(0).gameObject().SetActive(false);
    scene().FindWithTag(LevelGenerator::kSignTag)->SetActive(false);
    // An obstacle under a plain group counts; those on a carrier's arm come with their carrier.
    GameObject& group = scene().CreateGameObject("Loose", &generator()._baseLevelObject->transform());
    // The pipe is a grandchild of the level object, so finding it takes a search deeper than the
    // direct children.
    GameObject& loose = scene().CreateGameObject("Pipe", &group.transform());
    loose.transform().SetPosition({2, 0, 98});
    loose.AddComponent<Obstacle>().damage = 6;

    reader().Scan();
    const LevelData& exported = reader()._levelData;
    EXPECT_EQ(exported.collectableStickmans.size(), original.collectableStickmans.size());
    // EveryKind() holds a single sign, so hiding that one leaves the list empty.
    EXPECT_TRUE(exported.signs.empty());
    // Fatal because back() is read next. The four obstacles of EveryKind() plus the loose pipe
    // make five, with the pipe expected last.
    ASSERT_EQ(exported.obstacles.size(), original.obstacles.size() + 1);
    EXPECT_EQ(exported.obstacles.back().damage, 6);
    EXPECT_EQ(exported.obstacles.back().position, Vec3(2, 0, 98));
}

} // namespace
} // namespace sf::game::test
