// The loop a player lives in, headless: the bot plays three levels in a row through the panels,
// the money each success panel awards is banked, and each win moves the shown level on by one;
// a bot that plays like a person loses a level at times, retries it and goes on.

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/SceneController.h"
#include "tests/game/ShippedGameFixture.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

namespace sf::game::test {
namespace {

class LevelLoopTest : public ShippedGameTest {
protected:
    // Plays `options` to the end of the bot's session; the "level:" lines it printed.
    static std::vector<std::string> Play(GameOptions options) {
        std::vector<std::string> lines;
        Log::SetListener([&lines](LogLevel, std::string_view line) {
            if (line.starts_with("level: ")) lines.emplace_back(line);
        });
        LoadGame(options);
        for (int i = 0; i < 60 * 600 && !Application::isQuitRequested(); ++i)
            Step();
        Log::SetListener(nullptr);
        return lines;
    }
};

struct LevelLine {
    int no = 0, shown = 0;
    bool won = false;
};

LevelLine Read(const std::string& text) {
    static const std::regex fields(R"(level: no=(\d+) shown=(\d+) state=(Success|Fail) .*)");
    std::smatch m;
    if (!std::regex_match(text, m, fields)) {
        ADD_FAILURE() << text;
        return {};
    }
    return {std::stoi(m[1]), std::stoi(m[2]), m[3] == "Success"};
}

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

// Level 17 opens on blocks and gates that punish a slip. Seeds are tried until one loses there;
// the run must then retry the same level under the same number, win it and go on to the next.
TEST_F(LevelLoopTest, APlayerLikeBotLosesALevelRetriesItAndGoesOn) {
    constexpr int kLevel = 17, kLevels = 3;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        if (seed > 1) { // a fresh game, as a new run of the program would be
            TearDown();
            SetUp();
        }
        Random::Seed(seed);
        GameOptions options;
        options.level = kLevel;
        options.autoplay = true;
        options.playLevels = kLevels;
        options.botSkill = BotSkill::Player;
        const std::vector<std::string> lines = Play(options);
        ASSERT_EQ(lines.size(), static_cast<size_t>(kLevels)) << "seed " << seed;
        const AutoPlayer* bot = SceneManager::Find<AutoPlayer>();
        ASSERT_NE(bot, nullptr);
        EXPECT_EQ(bot->stopReason(), "played 3 levels") << "seed " << seed;
        std::vector<LevelLine> played;
        for (const std::string& line : lines) played.push_back(Read(line));
        if (played[0].won) continue;
        EXPECT_EQ(played[0].no, kLevel);
        EXPECT_EQ(played[0].shown, kLevel);
        EXPECT_EQ(played[1].no, kLevel) << "the fail panel retries the level lost";
        EXPECT_EQ(played[1].shown, kLevel) << "a loss does not count the shown level on";
        EXPECT_TRUE(played[1].won) << "seed " << seed << ": the retry is played with more care";
        EXPECT_GT(played[2].no, kLevel) << "the won level is left for the next";
        EXPECT_EQ(played[2].shown, kLevel + 1);
        return;
    }
    FAIL() << "the player-like bot won level " << kLevel << " at once on every seed tried";
}

} // namespace
} // namespace sf::game::test
