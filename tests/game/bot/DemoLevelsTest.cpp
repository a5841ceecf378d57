// The game as it ships, played by the bot: each hand-made demo level from the tap to start to
// the moment the bot ends the run by itself, and a level file that is not there. The hazard and
// curved-road demos are kept as fixtures, played over the shipped content, so the shipped levels
// can change.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/objects/EscapingGiant.h"
#include "game/objects/ExplosiveBarrel.h"
#include "game/objects/JumpRamp.h"
#include "game/objects/RotatingObstacle.h"
#include "game/objects/TurnPlatform.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/GameManager.h"
#include "game/levelend/Finish.h"
#include "game/player/LinearCharacterController.h"
#include "game/scenes/GameScenes.h"
#include "tests/game/ShippedGameFixture.h"

namespace sf::game::test {
namespace {

constexpr float kLongestRun = 120.0f; // seconds of play; a demo level takes well under a minute

class ShippedGameBotTest : public ShippedGameTest {
protected:

    // Plays `level` with the bot until it ends the run; the furthest z the character reached.
    static float Play(int level) {
        GameOptions options;
        options.level = level;
        options.autoplay = true;
        LoadGame(options);
        float furthest = 0.0f;
        for (int frame = 0; frame < static_cast<int>(kLongestRun / kDt) && !Application::isQuitRequested(); ++frame) {
            Step();
            if (const LinearCharacterController* runner = LinearCharacterController::Instance())
                furthest = std::max(furthest, runner->player.Get()->position().z);
        }
        return furthest;
    }

    // The shipped content with the fixture levels in place of the shipped ones.
    static void UseFixtureLevels() {
        namespace fs = std::filesystem;
        const fs::path content = fs::path(::testing::TempDir()) / "fixture-content";
        fs::remove_all(content);
        fs::create_directories(content);
        for (const fs::directory_entry& entry : fs::directory_iterator(SF_SOURCE_DIR "/content"))
            if (entry.path().filename() != "LevelsData") fs::create_symlink(entry.path(), content / entry.path().filename());
        fs::create_directory_symlink(SF_SOURCE_DIR "/tests/fixtures/content/LevelsData", content / "LevelsData");
        Application::SetContentFolder(content.string());
    }
};

TEST_F(ShippedGameBotTest, ALevelThatDidNotLoadEndsTheRunAtOnceSayingWhy) {
    Application::SetContentFolder(::testing::TempDir()); // no level files at all
    Play(3);
    ASSERT_TRUE(Application::isQuitRequested());
    const AutoPlayer* bot = SceneManager::Find<AutoPlayer>();
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->stopReason().rfind("the level did not load: ", 0), 0u) << bot->stopReason();
    EXPECT_NE(bot->stopReason().find("LevelsData/3.json"), std::string::npos) << bot->stopReason();
    EXPECT_LT(Time::time(), 1.0f);
    EXPECT_EQ(GameScenes::Report().state, "Standby");
}

class DemoLevelTest : public ShippedGameBotTest, public ::testing::WithParamInterface<int> {};

class FixtureLevelTest : public DemoLevelTest {};

// Whether the bot wins `level` and ends the run by itself on the success panel.
void ExpectWonAndEnded(int level, float furthest) {
    ASSERT_TRUE(Application::isQuitRequested()) << "the bot never ended the run";
    const AutoPlayer* bot = SceneManager::Find<AutoPlayer>();
    ASSERT_NE(bot, nullptr);
    const GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(bot->playedLevel(), level);
    const Finish* finish = Finish::Instance();
    ASSERT_NE(finish, nullptr);
    const float finishZ = finish->transform().position().z;
    EXPECT_GT(finishZ, 0.0f) << "the level has a finish ahead of the start";
    EXPECT_GE(furthest, finishZ) << bot->stopReason();
    EXPECT_EQ(gm->gameState, GameState::Success) << bot->stopReason();
    EXPECT_EQ(bot->stopReason(), "played 1 level") << "through the success panel";
    EXPECT_GT(Prefs::GetInt("CurrencyCount", 0), 0) << "the panel banked the level's money";
}

TEST_P(DemoLevelTest, TheBotWinsItAndEndsTheRunByItself) { ExpectWonAndEnded(GetParam(), Play(GetParam())); }

TEST_P(FixtureLevelTest, TheBotWinsItAndEndsTheRunByItself) {
    UseFixtureLevels();
    ExpectWonAndEnded(GetParam(), Play(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Bot, DemoLevelTest, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8),
                         [](const auto& test) { return "Level" + std::to_string(test.param); });
// 7 holds every hazard kind, 8 a curved road.
INSTANTIATE_TEST_SUITE_P(Bot, FixtureLevelTest, ::testing::Values(7, 8),
                         [](const auto& test) { return "Level" + std::to_string(test.param); });

// The hazard level: the ladder reaches the eighth weapon in time for the ramp to open, the
// barrels blow up and the giants go down on the way.
TEST_F(ShippedGameBotTest, TheHazardLevelOpensItsRampAndClearsItsBarrelsAndGiants) {
    UseFixtureLevels();
    Play(7);
    ASSERT_EQ(GameManager::Instance()->gameState, GameState::Success);
    const std::vector<JumpRamp*> ramps = SceneManager::FindAll<JumpRamp>();
    ASSERT_EQ(ramps.size(), 1u);
    EXPECT_TRUE(ramps.front()->isOpen());
    EXPECT_EQ(SceneManager::FindAll<RotatingObstacle>().size(), 2u);
    EXPECT_EQ(SceneManager::FindAll<TurnPlatform>().size(), 1u);
    EXPECT_LT(SceneManager::FindAll<ExplosiveBarrel>().size(), 5u);
    EXPECT_LT(SceneManager::FindAll<EscapingGiant>().size(), 2u);
}

} // namespace
} // namespace sf::game::test
