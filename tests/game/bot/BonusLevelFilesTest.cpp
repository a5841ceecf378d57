// The shipped bonus levels: one file for every button of the panel, each its own kind of level,
// each read whole and won by the bot when started as its button starts it.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelData.h"
#include "game/core/LevelManager.h"
#include "game/levelend/Finish.h"
#include "game/player/LinearCharacterController.h"
#include "game/ui/BonusLevelPanelBuilder.h"
#include "tests/game/ShippedGameFixture.h"

namespace sf::game::test {
namespace {

constexpr float kLongestRun = 150.0f; // seconds of play; a bonus level takes well under a minute and a half

std::string BonusFile(int k) { return SF_SOURCE_DIR "/content/BonusLevelsData/" + std::to_string(k) + ".json"; }

// Counting the folder and then loading 1.json up to the last button's number proves more together
// than apart: equal counts plus every numbered load succeeding leave no room for a gap in the
// numbering or an extra entry.
TEST(BonusLevelFiles, EveryButtonHasItsOwnKindOfLevel) {
    std::set<std::string> kinds;
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SF_SOURCE_DIR "/content/BonusLevelsData")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, static_cast<size_t>(BonusLevelPanelBuilder::kButtons)) << "a file per button, no stray files";
    for (int k = 1; k <= BonusLevelPanelBuilder::kButtons; ++k) {
        LevelData level;
        const JsonResult read = LevelData::Load(BonusFile(k), level);
        // Stops the whole test at the first file that fails to load, since an unread level would
        // only add a misleading make-up to the set.
        ASSERT_TRUE(read) << read.error;
        // What sets a level apart: the hazards and rewards it is made of.
        const std::string kind = std::to_string(level.escapingGiants.size()) + "g " +
                                 std::to_string(level.explosiveBarrels.size()) + "b " +
                                 std::to_string(level.skinCases.size()) + "s " +
                                 std::to_string(level.mathGates.size()) + "m " +
                                 std::to_string(level.rotatingObstacles.size()) + "r " +
                                 std::to_string(level.moneyDatas.size() / 20) + "c";
        // Insert reports false when the same text is already in the set. Money is counted in whole
        // twenties, so 45 and 59 pieces both give "2c": a few coins more or less do not make a
        // level a kind of its own.
        EXPECT_TRUE(kinds.insert(kind).second) << "bonus level " << k << " repeats another's make-up: " << kind;
        EXPECT_FALSE(level.bonusLevelSigns.empty()) << "bonus level " << k << " shows it is one";
    }
}

// The parameter is the level's number, counted from 1.
class BonusLevelRunTest : public ShippedGameTest, public ::testing::WithParamInterface<int> {};

TEST_P(BonusLevelRunTest, TheBotWinsItStartedAsItsButtonStartsIt) {
    const int k = GetParam();
    // Stored before the load, so the game starts with a normal level number saved beside the bonus
    // level asked for.
    Prefs::SetInt("LevelNo", 12);
    GameOptions options;
    options.autoplay = true;
    options.bonusLevel = k;
    LoadGame(options);
    float furthest = 0.0f;
    bool built = false;
    // About 9000 frames at most, so a level that never ends fails the quit check below instead of
    // hanging the test.
    for (int frame = 0; frame < static_cast<int>(kLongestRun / kDt) && !Application::isQuitRequested(); ++frame) {
        Step();
        // The level appears some frames after the load; `built` lets these checks run once, on the
        // first frame it is there.
        if (const LevelManager* levels = LevelManager::Instance(); !built && levels && levels->GetCurrentLevelComponent()) {
            built = true;
            EXPECT_TRUE(levels->isBonusLevel);
            EXPECT_EQ(levels->bonusLevelIndex, k);
            // The default of 1 makes a missing key fail too: a 0 must really have been stored.
            EXPECT_EQ(Prefs::GetInt("IsBonusLevel", 1), 0) << "played once: the next load is a normal level";
            EXPECT_EQ(levels->GetCurrentLevelComponent()->gameObject().name(), std::to_string(k));
        }
        // Keeps the maximum, so a later move back cannot hide that the finish was reached.
        if (const LinearCharacterController* runner = LinearCharacterController::Instance())
            furthest = std::max(furthest, runner->player.Get()->position().z);
    }
    ASSERT_TRUE(built);
    ASSERT_TRUE(Application::isQuitRequested()) << "the bot never ended the run";
    const AutoPlayer* bot = SceneManager::Find<AutoPlayer>();
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->stopReason(), "played 1 level");
    EXPECT_GE(furthest, Finish::Instance()->transform().position().z) << bot->stopReason();
    EXPECT_EQ(GameManager::Instance()->gameState, GameState::Success) << bot->stopReason();
    EXPECT_GT(Prefs::GetInt("CurrencyCount", 0), 0);
}

// Range leaves out its end, hence the + 1 to include the last button.
INSTANTIATE_TEST_SUITE_P(Bot, BonusLevelRunTest, ::testing::Range(1, BonusLevelPanelBuilder::kButtons + 1),
                         [](const auto& test) { return "BonusLevel" + std::to_string(test.param); });

} // namespace
} // namespace sf::game::test
