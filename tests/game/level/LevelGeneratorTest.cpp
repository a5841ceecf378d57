/*
 * Builds levels from JSON files through the LevelManager and the LevelGenerator and inspects the
 * objects that come out. Each template is replaced by a small marked one, so a test can tell which
 * template made an object and in what order. Play stores the level number, loads the scene and
 * runs one frame, in which the level is built; remote config and other Prefs therefore have to be
 * set before it. Most tests read small fixture files with known contents, and the last one builds
 * all 80 shipped levels and compares object counts with the raw JSON.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/RoadPath.h"
#include "game/core/SceneController.h"
#include "game/level/LevelGenerator.h"
#include "game/levelend/Finish.h"
#include "game/objects/BreakableObstacle.h"
#include "game/objects/MathGates.h"
#include "game/objects/Obstacle.h"
#include "game/scenes/InitOrder.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

// Remembers which template entry made it and what its creation-time setup saw.
class Marker : public Component {
public:
    std::string templateName;
};

// Captures the name and the extra setup by value, because the template runs long after this call
// has returned. The Marker is added before the extra setup.
Template Marked(const std::string& name, std::function<void(GameObject&)> more = {}) {
    return Template(name, [name, more](GameObject& root) {
        root.AddComponent<Marker>().templateName = name;
        if (more) more(root);
    });
}

// Points the generator at the fixture files and fills its template slots. A test that wants other
// data has to change the folder after this call.
void Configure(LevelGenerator& g) {
    g.shippedDataFolder = SF_SOURCE_DIR "/tests/fixtures/content";
    g._roadPartPrefab = Marked("road");
    g._collectableStickmanPrefab = Marked("stickman");
    g._moneyPrefab = Marked("money");
    g._tutorialObjectsPrefab = Marked("tutorial");
    g._roaringGiantsPrefab = Marked("roaring");
    // Eleven entries, 0 to 10, so entry 10 is the last one and takes the types that have no entry
    // of their own.
    for (int i = 0; i <= 10; ++i)
        g._breakableObstaclePrefabs.push_back(Marked("breakable" + std::to_string(i), [](GameObject& o) {
            auto& b = o.AddComponent<BreakableObstacle>();
            b.damage = 9; // the template's own values, replaced by the file's
            b.isLevelEndObstacle = true;
        }));
    g._finishPrefab = Marked("finish", [](GameObject& o) { o.AddComponent<Finish>(); });
    g._finishPrefab2 = Marked("finish2", [](GameObject& o) { o.AddComponent<Finish>(); });
    g._mathGatesPrefab = Marked("gates", [](GameObject& o) {
        auto& gates = o.AddComponent<MathGates>();
        // Both sides exist as child objects from the start, because the generator switches them on
        // or off and does not create them.
        gates.leftGateObject = o.scene().CreateGameObject("Left", &o.transform());
        gates.rightGateObject = o.scene().CreateGameObject("Right", &o.transform());
    });
    // The position in this list is the template index that ObstacleTemplateIndex returns: spike is
    // 0, vertical 1, single 2 and double 3.
    const char* obstacleNames[] = {"spike", "vertical", "single", "double"};
    for (const char* n : obstacleNames)
        g._obstaclePrefabs.push_back(Marked(n, [](GameObject& o) { o.AddComponent<Obstacle>().disableOnRemoteConfig = false; }));
    g._signPrefab = Marked("sign");
}

class LevelGeneratorTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SceneManager::Register("Game", [](Scene& s) {
            GameObject& managers = s.CreateGameObject("Managers");
            managers.AddComponent<SceneController>();
            // Set during scene creation, so the managers' initialisation order is in place before
            // the first frame runs.
            managers.AddComponent<GameManager>().initOrder = InitOrder::Managers();
            managers.AddComponent<LevelManager>();
            // Every game scene brings a generator; all but the first remove themselves.
            Configure(s.CreateGameObject("LevelGenerator").AddComponent<LevelGenerator>());
        }, {"game"});
    }
    // Writes both the played number and the shown one, then loads. The level does not exist until
    // the Frame at the end, so anything that affects building must be set before the call.
    void Play(int levelNo) {
        Prefs::SetInt("LevelNo", levelNo);
        Prefs::SetInt("LevelNoText", levelNo);
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        Frame(); // Start: the level manager builds
    }
    static Scene& scene() { return *SceneManager::activeScene(); }
    // Lists the marks of the group's direct children in order. A missing group and an empty one
    // both give an empty list, so a test that cares about the difference must look the group up as
    // well.
    static std::vector<std::string> Templates(const char* group) {
        std::vector<std::string> names;
        GameObject* g = scene().FindByName(group);
        if (!g) return names;
        for (size_t i = 0; i < g->transform().childCount(); ++i)
            if (auto* m = g->transform().GetChild(i).gameObject().GetComponent<Marker>()) names.push_back(m->templateName);
        return names;
    }
};

TEST_F(LevelGeneratorTest, BuildsTheLevelIntoStandbyAndTheFirstTouchStartsIt) {
    Play(1);
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    // Building alone must not start play: the state stays Standby until StartLevel is called
    // below.
    EXPECT_EQ(gm->gameState, GameState::Standby);
    // The root object of a level is named after its number, which is how these tests find out
    // which level was built.
    GameObject* root = scene().FindByName("1");
    ASSERT_NE(root, nullptr);
    const Level* level = root->GetComponent<Level>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->maxGunIndex, 3);
    EXPECT_EQ(level->environmentIndex, 1);
    EXPECT_EQ(LevelManager::Instance()->GetCurrentLevelComponent(), level);
    EXPECT_EQ(Templates("Road Parts").size(), 4u);
    EXPECT_EQ(Templates("Collectable Stickman Manager").size(), 2u);
    gm->StartLevel();
    EXPECT_EQ(gm->gameState, GameState::Playing);
}

TEST_F(LevelGeneratorTest, EveryGroupExistsEvenForAnEmptyList) {
    Play(2);
    // The paths start at the level's root, so each group must exist and also sit under level 2.
    for (const char* group : {"2/Road Parts", "2/Money Collectables", "2/Collectable Stickman Manager",
                              "2/Breakable Obstacles Manager", "2/Math Gates", "2/Jump Ramps", "2/Turn Platforms",
                              "2/Obstacles", "2/Rotating Obstacles", "2/Signs"})
        EXPECT_NE(scene().FindByName(group), nullptr) << group;
    EXPECT_TRUE(Templates("Signs").empty());
}

TEST_F(LevelGeneratorTest, TemplateChoiceByTypeWithUnlistedValuesOnTheLastEntry) {
    Play(1);
    // The second obstacle in the fixture has type 15, which has no template of its own and falls
    // to entry 10.
    EXPECT_EQ(Templates("Breakable Obstacles Manager"), (std::vector<std::string>{"breakable1", "breakable10"}));
    EXPECT_EQ(Templates("Obstacles"), (std::vector<std::string>{"double", "double"}));
    struct Case {
        int type;
        size_t entry;
    };
    // Obstacle types do not match the list order: type 3 takes entry 0 and type 0 takes entry 2.
    // Values outside the enum, such as -1 and 42, go to the last entry instead of indexing past
    // the list.
    const Case obstacleCases[] = {{3, 0}, {2, 1}, {0, 2}, {1, 3}, {-1, 3}, {42, 3}};
    for (const Case& c : obstacleCases)
        EXPECT_EQ(LevelGenerator::ObstacleTemplateIndex(static_cast<ObstacleType>(c.type)), c.entry) << c.type;
    // Breakable types are their own index up to 10; anything above that or below zero becomes 10.
    const Case breakableCases[] = {{0, 0}, {9, 9}, {10, 10}, {15, 10}, {-2, 10}};
    for (const Case& c : breakableCases)
        EXPECT_EQ(LevelGenerator::BreakableTemplateIndex(static_cast<BreakableObstacleType>(c.type)), c.entry) << c.type;
}

TEST_F(LevelGeneratorTest, RecordValuesLandAfterTheCreationTimeSetup) {
    // Both switches and the upgrade level are set before Play, because they are applied while the
    // objects are being created. The file's values must then win over them.
    SetRemoteConfig(R"({"breakable_obstacles_kill_instantly": true, "obstacle_kill_instantly": true})");
    Prefs::SetInt("EndDamageIncrementalLevel", 5);
    Play(1);
    std::vector<BreakableObstacle*> breakables = scene().FindAll<BreakableObstacle>();
    // An ASSERT, since both entries are dereferenced below.
    ASSERT_EQ(breakables.size(), 2u);
    EXPECT_EQ(breakables[0]->damage, 2);    // the file's value, not the switch's 1000
    EXPECT_EQ(breakables[0]->health, 12);
    EXPECT_FALSE(breakables[0]->isLevelEndObstacle);
    // The creation step saw the template's level-end flag (1 + 0.2 × 5); the manager's Init from
    // the game manager's initialisation then set the upgrade's own factor: 1 + 0.1 × 5.
    EXPECT_FLOAT_EQ(breakables[0]->endDamageMultiplier, 1.5f);
    EXPECT_EQ(static_cast<int>(breakables[1]->_obstacleType), 15);

    std::vector<Obstacle*> obstacles = scene().FindAll<Obstacle>(true);
    ASSERT_EQ(obstacles.size(), 2u);
    EXPECT_EQ(obstacles[0]->damage, 2); // 200 from the switch, then the file's 2
    EXPECT_TRUE(obstacles[1]->disableOnRemoteConfig);
    EXPECT_TRUE(obstacles[1]->gameObject().activeSelf()); // the template said "make deadly"
}

// Level 4 of the fixtures runs its road along +x: road z is world x and the road's right world -z.
TEST_F(LevelGeneratorTest, ACurvedRoadLaysEveryObjectAlongItsPath) {
    Play(4);
    const Level* level = LevelManager::Instance()->GetCurrentLevelComponent();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->roadPath, nullptr);
    EXPECT_NEAR(level->roadPath->length(), 40.0f, 1e-3f);
    const MathGates* gates = scene().Find<MathGates>();
    ASSERT_NE(gates, nullptr);
    // The gates lie at road distance 20, which on this road is world x = 20, and they look along
    // +x with it. Using the file's position directly would leave them on the z axis.
    EXPECT_NEAR(glm::length(gates->transform().position() - Vec3(20, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(gates->transform().forward() - Vec3(1, 0, 0)), 0.0f, 1e-3f);
    const Transform& sign = scene().FindByName("Signs")->transform().GetChild(0);
    // Road distance 10 becomes x = 10, and 2 to the right of the road becomes z = -2.
    EXPECT_NEAR(glm::length(sign.position() - Vec3(10, 0, -2)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(sign.forward() - Vec3(0, 0, -1)), 0.0f, 1e-3f); // its 90 degrees on top of the road's
    // Each road part reaches to the next, the last one a whole part's length.
    const Transform& parts = scene().FindByName("Road Parts")->transform();
    ASSERT_EQ(parts.childCount(), 2u);
    // A part is 30 long at scale 1. The next one starts 10 further on, so the first is scaled to a
    // third: 1/3 × 30 = 10.
    EXPECT_NEAR(parts.GetChild(0).localScale().z * 30.0f, 10.0f, 1e-3f);
    EXPECT_NEAR(parts.GetChild(1).localScale().z, 1.0f, 1e-3f);
    EXPECT_NEAR(glm::length(parts.GetChild(1).position() - Vec3(10, 0, 0)), 0.0f, 1e-2f);
    // A straight level after it has no road path left over.
    Play(1);
    EXPECT_EQ(LevelManager::Instance()->GetCurrentLevelComponent()->roadPath, nullptr);
    // Without a path the file's position is used as it stands, so an exact comparison works here,
    // unlike the rounded ones on the curve.
    EXPECT_EQ(scene().Find<MathGates>()->transform().position(), Vec3(0, 0, 70));
}

TEST_F(LevelGeneratorTest, ARunnerCanLearnTheRoadBeforeTheLevelIsBuilt) {
    Play(1);
    // Changes only the number, without reloading. The level 1 already built stays in place while
    // PlannedRoad works out the road of level 4, so the answer cannot come from the built level.
    SceneController::Instance()->levelNo = 4;
    const auto road = LevelManager::Instance()->PlannedRoad();
    ASSERT_NE(road, nullptr);
    EXPECT_NEAR(road->length(), 40.0f, 1e-3f);
    SceneController::Instance()->levelNo = 1;
    EXPECT_EQ(LevelManager::Instance()->PlannedRoad(), nullptr);
}

TEST_F(LevelGeneratorTest, GatesShowOnlyTheirActiveSides) {
    Play(1);
    MathGates* gates = scene().Find<MathGates>();
    ASSERT_NE(gates, nullptr);
    // Both values are read from the file even when a side is off: the right gate holds -3 although
    // its object is inactive.
    EXPECT_EQ(gates->leftGateValue, 5);
    EXPECT_EQ(gates->rightGateValue, -3);
    EXPECT_TRUE(gates->leftGateObject->activeSelf());
    EXPECT_FALSE(gates->rightGateObject->activeSelf());
}

TEST_F(LevelGeneratorTest, TheSecondFinishAfterTheLevelEndWasCompleted) {
    Play(1);
    EXPECT_EQ(Finish::Instance()->GetComponent<Marker>()->templateName, "finish");
    EXPECT_EQ(Finish::Instance()->finishType, FinishType::Cross);
    // Stored between the two builds, because the choice of finish is made while a level is being
    // built. The template and the finishType have to change together.
    Prefs::SetInt("LevelEndCompleted", 1);
    Play(2);
    EXPECT_EQ(Finish::Instance()->GetComponent<Marker>()->templateName, "finish2");
    EXPECT_EQ(Finish::Instance()->finishType, FinishType::Breakable);
}

TEST_F(LevelGeneratorTest, ABonusLevelIsBuiltOnceUnderItsIndex) {
    // The flag makes the next build use the bonus index and not the level number, so the root is
    // named 0 although level 4 was asked for.
    Prefs::SetInt("IsBonusLevel", 1);
    Prefs::SetInt("BonusLevelIndex", 0);
    Play(4);
    EXPECT_NE(scene().FindByName("0"), nullptr);
    // The flag is cleared by the build while LevelNo stays 4, so the bonus level does not use up a
    // normal one. The Play below then builds level 2 as usual.
    EXPECT_EQ(Prefs::GetInt("IsBonusLevel"), 0);
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 4);
    Play(2);
    EXPECT_NE(scene().FindByName("2"), nullptr);
}

TEST_F(LevelGeneratorTest, AMissingOrBrokenFileBuildsNothingAndSaysWhere) {
    struct Case {
        int level;
        const char* inError;
    };
    // Level 3 has a file that cannot be parsed, and its error must give the line, 2, after the
    // name. Level 42 has no file, so only the path can be reported.
    const Case cases[] = {{3, "LevelsData/3.json:2:"}, {42, "LevelsData/42.json"}};
    for (const Case& c : cases) {
        Play(c.level);
        const std::string& error = LevelManager::Instance()->loadError();
        EXPECT_NE(error.find(c.inError), std::string::npos) << error;
        // A failed load must leave no half-built level behind, and the game stays in Standby.
        EXPECT_EQ(scene().Find<Level>(), nullptr);
        EXPECT_EQ(Prefs::GetInt("LevelNo"), c.level); // stored data untouched
        EXPECT_EQ(GameManager::Instance()->gameState, GameState::Standby);
    }
}

TEST_F(LevelGeneratorTest, OneGeneratorLivesAcrossReloads) {
    Play(1);
    LevelGenerator* first = LevelGenerator::Instance();
    Play(2);
    // The second load brings a generator of its own, which has to remove itself. Comparing
    // addresses shows that the survivor is the first one, and the count shows that no other stays
    // beside it.
    EXPECT_EQ(LevelGenerator::Instance(), first);
    EXPECT_EQ(SceneManager::FindAll<LevelGenerator>().size(), 1u);
}

} // namespace
} // namespace sf::game::test

namespace sf::game::test {
namespace {

TEST_F(LevelGeneratorTest, EveryShippedLevelBuilds) {
    // Clears the scene state left by SetUp, so that the Game scene can be registered again with a
    // generator that reads the shipped files.
    SceneManager::Reset();
    SceneManager::Register("Game", [](Scene& s) {
        GameObject& managers = s.CreateGameObject("Managers");
        managers.AddComponent<SceneController>();
        managers.AddComponent<GameManager>().initOrder = InitOrder::Managers();
        managers.AddComponent<LevelManager>();
        LevelGenerator& g = s.CreateGameObject("LevelGenerator").AddComponent<LevelGenerator>();
        Configure(g);
        // Has to come after Configure, which sets the fixture folder.
        g.shippedDataFolder = SF_SOURCE_DIR "/content";
    });
    // Looks the group up in the active scene on each call, so it follows the level built last. A
    // missing group counts as 0, the same as an empty one.
    const auto children = [](const char* group) {
        const GameObject* g = scene().FindByName(group);
        return g ? g->transform().childCount() : 0;
    };
    // Goes through all 80 levels in one test without a reset between them, so leftovers from one
    // level would show up as wrong counts in the next.
    for (int n = 1; n <= 80; ++n) {
        Play(n);
        EXPECT_TRUE(LevelManager::Instance()->loadError().empty()) << LevelManager::Instance()->loadError();
        EXPECT_NE(scene().FindByName(std::to_string(n)), nullptr) << n;
        // As many objects per list as the file holds, counted from the raw text: a key misread
        // by the reader makes its list vanish quietly.
        const std::string path = SF_SOURCE_DIR "/content/LevelsData/" + std::to_string(n) + ".json";
        // Parses the file separately from the game's own reader, so a fault there cannot hide in
        // both numbers. By default the library throws if the file is missing or malformed.
        const nlohmann::json raw = nlohmann::json::parse(std::ifstream(path));
        // Adds up the sizes of the named lists and counts a list that the file leaves out as 0.
        const auto count = [&raw](std::initializer_list<const char*> lists) {
            std::size_t total = 0;
            for (const char* list : lists) total += raw.contains(list) ? raw[list].size() : 0;
            return total;
        };
        EXPECT_EQ(children("Road Parts"), count({"RoadParts"})) << path;
        EXPECT_EQ(children("Money Collectables"), count({"MoneyDatas"})) << path;
        EXPECT_EQ(children("Collectable Stickman Manager"), count({"CollectableStickmans"})) << path;
        // Four lists of the file share this one group, so their sizes are added together before
        // the comparison.
        EXPECT_EQ(children("Breakable Obstacles Manager"),
                  count({"BreakableObstacles", "SkinCases", "ExplosiveBarrels", "EscapingGiants"}))
            << path;
        EXPECT_EQ(children("Math Gates"), count({"MathGates"})) << path;
        EXPECT_EQ(children("Obstacles"), count({"Obstacles"})) << path;
        EXPECT_EQ(children("Signs"), count({"Signs"})) << path;
    }
}

} // namespace
} // namespace sf::game::test
