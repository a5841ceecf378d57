/*
 * Checks how LevelPlays sums up the runs of one level. Different figures draw on different runs:
 * the margin counts a loss as 0, stickmen and money look at wins only, and time covers wins and
 * losses.
 */
#include "tests/tools/level_report/BotRunsForTests.h"

#include <gtest/gtest.h>

namespace sf::levelreport::test {
namespace {

TEST(LevelPlaysTest, TheMarginCountsALossAsNothingWhileTheStickmenAndMoneyAreOfTheWins) {
    const LevelPlays level(14, false, {}, {Won(10, 300, 40.0f), Won(4, 100, 44.0f), Lost(20.0f)});
    EXPECT_EQ(level.wins(), 2);
    EXPECT_FLOAT_EQ(level.winRate(), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(level.margin(), 4.0f) << "median of 10, 4 and 0";
    EXPECT_FLOAT_EQ(level.stickmenAtWin(), 7.0f);
    EXPECT_FLOAT_EQ(level.moneyAtWin(), 200.0f);
    // The median of 40, 44 and 20; a mean would give about 34.7.
    EXPECT_FLOAT_EQ(level.seconds(), 40.0f) << "every played run counts";
    EXPECT_FALSE(level.lostEverySeed());
    EXPECT_TRUE(level.problems().empty());
}

TEST(LevelPlaysTest, ARunThatDidNotFinishIsNoWinAndSaysWhy) {
    const LevelPlays level(3, true, {}, {BotRun::NotRun("still running after 600 s"), Lost()});
    EXPECT_EQ(level.wins(), 0);
    EXPECT_TRUE(level.lostEverySeed());
    EXPECT_FLOAT_EQ(level.margin(), 0.0f);
    EXPECT_FLOAT_EQ(level.stickmenAtWin(), 0.0f);
    // Only the unfinished run is a problem; an ordinary loss is a normal result.
    ASSERT_EQ(level.problems().size(), 1u);
    EXPECT_EQ(level.problems()[0], "still running after 600 s");
    EXPECT_EQ(level.name(), "B3");
    EXPECT_EQ(level.title(), "Bonus level 3");
}

// An empty list must not pass as "all lost", and the win rate must be 0 where a plain division
// would be 0 by 0.
TEST(LevelPlaysTest, WithoutRunsNothingIsLostOrWon) {
    const LevelPlays level(1, false, {}, {});
    EXPECT_FALSE(level.lostEverySeed());
    EXPECT_FLOAT_EQ(level.winRate(), 0.0f);
    EXPECT_FLOAT_EQ(level.margin(), 0.0f);
}

} // namespace
} // namespace sf::levelreport::test
