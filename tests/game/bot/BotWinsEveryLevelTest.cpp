// Every shipped level and every bonus level is won by the bot on seed 7, the seed the levels are
// designed against. One test per level file, so that ctest spreads them over the cores. A run is
// decided once the outcome can no longer change: the success or fail state, or the breakable
// level end (a loss in its course still wins), so the long course and the panels are not played.

#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/GameManager.h"
#include "tests/game/ShippedGameFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sf::game::test {
namespace {

constexpr std::uint64_t kSeed = 7;
constexpr float kLongestRun = 600.0f; // seconds of play, as long as the bot itself waits

struct ShippedLevel {
    int number = 0;
    bool bonus = false;
};

std::string Folder(bool bonus) {
    return std::string(SF_SOURCE_DIR "/content/") + (bonus ? "BonusLevelsData" : "LevelsData");
}

// n.json for n = 1, 2, ... as long as they follow on, as the report reads them.
std::vector<ShippedLevel> ShippedLevels() {
    std::vector<ShippedLevel> levels;
    for (const bool bonus : {false, true})
        for (int n = 1; std::filesystem::exists(Folder(bonus) + "/" + std::to_string(n) + ".json"); ++n)
            levels.push_back({n, bonus});
    return levels;
}

class BotWinsEveryLevelTest : public ShippedGameTest, public ::testing::WithParamInterface<ShippedLevel> {};

TEST_P(BotWinsEveryLevelTest, OnTheDesignSeed) {
    const ShippedLevel level = GetParam();
    Random::Seed(kSeed);
    GameOptions options;
    options.autoplay = true;
    if (level.bonus)
        options.bonusLevel = level.number;
    else
        options.level = level.number;
    ASSERT_TRUE(StartGame(options));
    GameState state = GameState::Standby;
    for (int frame = 0; frame < static_cast<int>(kLongestRun / kDt) && !Application::isQuitRequested();
         ++frame) {
        Step();
        state = GameManager::Instance() ? GameManager::Instance()->gameState : GameState::Standby;
        if (state == GameState::LevelEnd || state == GameState::Success || state == GameState::Fail) break;
    }
    const AutoPlayer* bot = SceneManager::Find<AutoPlayer>();
    ASSERT_NE(bot, nullptr);
    EXPECT_TRUE(state == GameState::LevelEnd || state == GameState::Success)
        << "state " << ToString(state)
        << (bot->stopReason().empty() ? "" : ", the bot stopped: " + bot->stopReason());
}

std::string Name(const ::testing::TestParamInfo<ShippedLevel>& info) {
    return (info.param.bonus ? "Bonus" : "Level") + std::to_string(info.param.number);
}

INSTANTIATE_TEST_SUITE_P(Shipped, BotWinsEveryLevelTest, ::testing::ValuesIn(ShippedLevels()), Name);

} // namespace
} // namespace sf::game::test
