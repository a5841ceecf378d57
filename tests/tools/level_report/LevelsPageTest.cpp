/*
 * Writes a page for one ladder level and one bonus level and searches the Markdown for exact
 * pieces. Page supplies the levels, seeds and names, so the tests vary only the flags. The
 * expected rows fix column order, number formats and the order of sections.
 */
#include "tools/level_report/LevelsPage.h"

#include "tests/tools/level_report/BotRunsForTests.h"

#include <gtest/gtest.h>

namespace sf::levelreport::test {
namespace {

// Looked up by index from 0: theme 1 is Green Meadow and gun 2 is Shotgun.
const PageNames kNames{{"Autumn Woods", "Green Meadow"}, {"Pistol", "Uzi", "Shotgun"}};

// The level data takes the gun before the theme, the reverse of this function's parameters.
LevelCensus Census(int theme, int gun, game::FinishType end) {
    game::LevelData data;
    data.levelInfoData = {gun, theme};
    data.finishData = {Vec3(0.0f, 0.0f, 250.0f), end};
    data.mathGates.resize(2);
    data.explosiveBarrels.resize(4);
    return LevelCensus::Of(data);
}

std::string Page(const std::vector<std::string>& flags) {
    const std::vector<LevelPlays> levels = {
        LevelPlays(1, false, Census(1, 2, game::FinishType::Cross), {Won(9, 120, 20.0f), Lost(15.0f)}),
        LevelPlays(2, true, Census(7, 1, game::FinishType::Breakable),
                   {Won(30, 900, 50.0f), Won(28, 800, 52.0f)})};
    // The 1 is the number of ladder levels; what follows in the list is bonus. The seeds 7 and 8
    // belong to each level's first and second run.
    return LevelsPage::Write(levels, 1, flags, kNames, {{7, 8}, "levels.png"});
}

TEST(LevelsPageTest, EachLevelHasAnOverviewRowAndATableOfItsObjectsAndRuns) {
    const std::string page = Page({});
    EXPECT_NE(page.find("once per seed (7, 8)"), std::string::npos);
    EXPECT_NE(page.find("![The bot's margin per level](levels.png)"), std::string::npos);
    // From a win with 9 stickmen and a loss: 1/2 won, margin 4.5 as the median of 9 and 0, 9.0
    // stickmen at the win, and 17.5 s between 20 and 15.
    EXPECT_NE(
        page.find("| 1 | 1 (Green Meadow) | cross | 2 (Shotgun) | 250 | 1/2 | 4.5 | 9.0 | 120 | 17.5 |"),
        std::string::npos)
        << page;
    // Theme 7 lies beyond the two names given, so the number stays and the name becomes "none".
    EXPECT_NE(page.find("| B2 | 7 (none) | breakable | 1 (Uzi) |"), std::string::npos) << "an unknown theme";
    EXPECT_NE(page.find("### Level 1\n\n| | |\n|---|---|\n| MathGates | 2 |\n| ExplosiveBarrels | 4 |\n"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("| Runs | seed 7: 9 stickmen, 120 money, 20.0 s; seed 8: lost after 15.0 s |"),
              std::string::npos);
    // The bonus heading must divide the detailed tables, with ladder levels before it and bonus
    // levels after.
    const size_t bonusHeading = page.find("## Bonus levels");
    ASSERT_NE(bonusHeading, std::string::npos);
    EXPECT_LT(page.find("### Level 1\n"), bonusHeading);
    EXPECT_GT(page.find("### Bonus level 2\n"), bonusHeading);
}

TEST(LevelsPageTest, TheFlagsComeFirstOrThePageSaysThereAreNone) {
    EXPECT_NE(Page({}).find("## Flags\n\nNone.\n"), std::string::npos);
    const std::string flagged =
        Page({"Level 1: the bot loses on every seed", "Level 1 and Level 2 are alike"});
    EXPECT_NE(
        flagged.find("## Flags\n\n- Level 1: the bot loses on every seed\n- Level 1 and Level 2 are alike\n"),
        std::string::npos);
    EXPECT_LT(flagged.find("## Flags"), flagged.find("## Overview"));
}

} // namespace
} // namespace sf::levelreport::test
