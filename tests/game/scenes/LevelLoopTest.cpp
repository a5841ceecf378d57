// The loop a player lives in, headless: the bot plays three levels in a row through the panels,
// the money each success panel awards is banked, and each win moves the shown level on by one.

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/SceneController.h"
#include "tests/game/ShippedGameFixture.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace sf::game::test {
namespace {

class LevelLoopTest : public ShippedGameTest {};

TEST_F(LevelLoopTest, TheBotPlaysThreeLevelsInARowThroughThePanels) {
    std::vector<std::string> lines;
    Log::SetListener([&lines](LogLevel, std::string_view line) {
        if (line.starts_with("level: ")) lines.emplace_back(line);
    });
    GameOptions options;
    options.level = 2; // the demo levels 2, 3 and 4, with the upgrades on show
    options.autoplay = true;
    options.playLevels = 3;
    LoadGame(options);
    for (int i = 0; i < 60 * 400 && !Application::isQuitRequested(); ++i)
        Step();
    Log::SetListener(nullptr);
    ASSERT_TRUE(Application::isQuitRequested());
    const AutoPlayer* bot = SceneManager::Find<AutoPlayer>();
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->stopReason(), "played 3 levels");

    const std::regex line(
        R"(level: no=(\d+) shown=(\d+) state=(Success|Fail) money=(\d+) balance=(\d+) )"
        R"(offer=(none|([A-Za-z0-9]+:(taken|declined),?)+) stickmen=(\d+) seconds=(\d+\.\d))");
    ASSERT_EQ(lines.size(), 3u);
    int shown = 2, balance = 0, wins = 0;
    for (const std::string& text : lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, line)) << text;
        EXPECT_EQ(std::stoi(m[2]), shown) << text;
        const bool won = m[3] == "Success";
        EXPECT_GT(std::stof(m[10]), 0.0f) << "the level took play time: " << text;
        if (won) {
            ++wins;
            EXPECT_GT(std::stoi(m[4]), 0) << "the success panel banks the level's money: " << text;
            EXPECT_GT(std::stoi(m[9]), 0) << "a won level was reached with stickmen: " << text;
        }
        EXPECT_LE(std::stoi(m[5]), balance + std::stoi(m[4]))
            << "nothing but the panels and the road adds money: " << text;
        balance = std::stoi(m[5]);
        shown += won ? 1 : 0;
    }
    EXPECT_GT(wins, 0);
    EXPECT_EQ(Prefs::GetInt("CurrencyCount", 0), balance);
    EXPECT_EQ(SceneController::LevelDisplayNo(), shown - 1) << "the last level was not continued from";
}

} // namespace
} // namespace sf::game::test
