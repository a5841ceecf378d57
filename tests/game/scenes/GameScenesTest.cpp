/*
 * Runs the start-up without a player and checks what it leaves in the active scene, the managers
 * and Prefs. Stored values are written before the start, because the tests ask what the start
 * makes of them. StartGame carries a test straight into the Game scene, while LoadGame leaves the
 * stepping to the test, for the cases that look at the frames on the way. Managers are fetched
 * through Instance() after the scene is up and checked for null where a missing one is a possible
 * result.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/SceneController.h"
#include "game/ui/UIManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/scenes/GameScenes.h"
#include "game/services/AdManager.h"
#include "game/services/Pelmora.h"
#include "game/weapons/ParticleManager.h"
#include "tests/game/ShippedGameFixture.h"

namespace sf::game::test {
namespace {

// The game as it ships: the real scenes, templates and level files, from the first loading
// screen to a level waiting for the first touch.
class GameScenesTest : public ShippedGameTest {};

TEST_F(GameScenesTest, FromTheLoadingScreenIntoStandbyThenPlaying) {
    ASSERT_TRUE(StartGame());
    EXPECT_EQ(SceneManager::activeScene()->name(), "Game");
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->gameState, GameState::Standby);
    // The level's object is named after the number of its level file, so finding "1" shows that
    // the first level was built.
    EXPECT_NE(SceneManager::activeScene()->FindByName("1"), nullptr);
    gm->StartLevel();
    EXPECT_EQ(gm->gameState, GameState::Playing);
    EXPECT_EQ(GameScenes::Report().state, "Playing");
    EXPECT_EQ(GameScenes::Report().level, 1);
}

// The start-up is measured to the first frame the player can act in: the tap-to-start screen's.
TEST_F(GameScenesTest, TheStartIsOverWithTheFirstFrameOfTheGameScene) {
    LoadGame();
    // The cap of 120 frames turns a start that never arrives into a failed ASSERT below instead of
    // an endless loop. The scene's name is tested before each Step, so the loop stops as soon as
    // the Game scene is active, before another frame is run.
    for (int frame = 0; frame < 120 && SceneManager::activeScene()->name() != "Game"; ++frame) {
        EXPECT_FALSE(Application::isInteractive()) << "on a loading screen, frame " << frame;
        Step();
    }
    ASSERT_EQ(SceneManager::activeScene()->name(), "Game");
    EXPECT_FALSE(Application::isInteractive()) << "built, not shown yet";
    Step();
    EXPECT_TRUE(Application::isInteractive());
    EXPECT_NE(SceneManager::activeScene()->FindByName("1"), nullptr) << "with its level built";
}

TEST_F(GameScenesTest, TheLevelFlagStartsAPlayerAtThatLevelAndChangesNothingElseStored) {
    struct Case {
        int level;
        int file;
    };
    // The number shown and the file played can differ: 83 is played from file 77, so LevelNo holds
    // 77 while LevelNoText and the label keep 83. For 12 the two are the same.
    for (const Case c : {Case{12, 12}, Case{83, 77}}) {
        Prefs::SetInt("CurrencyCount", 345);
        Prefs::SetInt("IncomeIncrementalLevel", 4);
        GameOptions options;
        options.level = c.level;
        ASSERT_TRUE(StartGame(options));
        EXPECT_NE(SceneManager::activeScene()->FindByName(std::to_string(c.file)), nullptr) << c.level;
        EXPECT_EQ(Prefs::GetInt("LevelNo"), c.file);
        EXPECT_EQ(Prefs::GetInt("LevelNoText"), c.level);
        EXPECT_EQ(SceneController::LevelDisplayNo(), c.level);
        const ui::Text* label = UIManager::Instance() ? UIManager::Instance()->levelText.Get() : nullptr;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "LEVEL " + std::to_string(c.level));
        EXPECT_EQ(Prefs::GetInt("CurrencyCount"), 345);
        EXPECT_EQ(Prefs::GetInt("IncomeIncrementalLevel"), 4);
        SceneManager::Reset();
    }
}

// A bonus level is not the player's level N: its label names it as its button did, from the
// first frame the scene shows, and the next scene's label is the level number again.
TEST_F(GameScenesTest, ABonusLevelIsLabelledAsTheBonusLevelItIs) {
    GameOptions options;
    options.level = 12;
    options.bonusLevel = 2;
    LoadGame(options);
    for (int i = 0; i < 120 && SceneManager::activeScene()->name() != "Game"; ++i)
        Step();
    // Looks the label up anew on each call, because the reload further down replaces the scene and
    // a kept pointer could dangle. A missing label gives a readable text instead of a null access.
    const auto label = [] {
        const ui::Text* text = UIManager::Instance() ? UIManager::Instance()->levelText.Get() : nullptr;
        return text ? text->text() : std::string("no label");
    };
    EXPECT_EQ(label(), "BONUS LEVEL 2") << "as the scene is built";
    // The level may arrive some frames after its scene. Checking the label on both sides of this
    // wait catches a level build that overwrites it with LEVEL 12.
    for (int i = 0; i < 120 && !LevelManager::Instance()->GetCurrentLevelComponent(); ++i)
        Step();
    ASSERT_TRUE(LevelManager::Instance()->isBonusLevel);
    EXPECT_EQ(label(), "BONUS LEVEL 2") << "once the level is built";
    EXPECT_EQ(SceneController::LevelDisplayNo(), 12) << "the player's level stays where it was";

    // The options given at the start still hold bonusLevel 2, so this reload shows whether the
    // choice was used up or is applied again.
    SceneManager::LoadScene("Game");
    SceneManager::EndFrame();
    Step(2);
    ASSERT_FALSE(LevelManager::Instance()->isBonusLevel) << "a bonus level is played once";
    EXPECT_EQ(label(), "LEVEL 12");
}

TEST_F(GameScenesTest, TheAdFrontReportsTheLevelOfTheScenePlaying) {
    Prefs::SetInt("LevelNoText", 23);
    ASSERT_TRUE(StartGame());
    ASSERT_NE(AdManager::Instance(), nullptr);
    Pelmora::SetSink(analytics); // the game writes its own file; the test reads the records
    AdManager::Instance()->RegisterWatchedRewardedAd();
    // Calling back() on an empty container is undefined, so this has to be an ASSERT and not an
    // EXPECT.
    ASSERT_FALSE(analytics->records.empty());
    EXPECT_EQ(analytics->records.back().name, "rw_watched");
    EXPECT_EQ(analytics->records.back().level, 23);
}

TEST_F(GameScenesTest, AMissingLevelFileShowsTheErrorPanelAndBuildsNothing) {
    // The content folder is moved before the first scene loads, so the level file is looked for
    // where it does not exist. Register supplies the scene to load, and the test starts it by hand
    // instead of through StartGame.
    Application::SetContentFolder(::testing::TempDir());
    GameOptions options;
    options.configFolder = ::testing::TempDir() + "/no-config";
    SceneManager::LoadScene(GameScenes::Register(options));
    SceneManager::EndFrame();
    Frames(60);
    ASSERT_NE(LevelManager::Instance(), nullptr);
    EXPECT_FALSE(LevelManager::Instance()->loadError().empty());
    EXPECT_NE(SceneManager::activeScene()->FindByName("Level Error Canvas"), nullptr);
    EXPECT_EQ(SceneManager::activeScene()->Find<Level>(), nullptr);
}

TEST_F(GameScenesTest, TheGameSceneBringsItsFeedbackManagersAndTheStoredMoney) {
    Prefs::SetInt("CurrencyCount", 75);
    ASSERT_TRUE(StartGame());
    const ParticleManager* particles = ParticleManager::Instance();
    ASSERT_NE(particles, nullptr);
    // A minimum, so effects may be added to the table; 13 entries make the indices 0 to 12 valid.
    EXPECT_GE(particles->particleEffects.size(), 13u); // the shipped table, up to the grenade blast
    EXPECT_NE(AudioManager::Instance(), nullptr);
    const CurrencyManager* currency = CurrencyManager::Instance();
    ASSERT_NE(currency, nullptr);
    // The stored 75 has to come out of both the manager and the report, so the two cannot drift
    // apart unnoticed.
    EXPECT_EQ(currency->GetCurrencyCount(), 75);
    EXPECT_EQ(GameScenes::Report().balance, 75);
}

} // namespace
} // namespace sf::game::test
