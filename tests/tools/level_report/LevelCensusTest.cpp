/*
 * Builds level data by resizing its object lists, then checks the summary LevelCensus::Of makes of
 * it. The counts go by the kind's name, while the settings, length and curve have getters of their
 * own. IsAlike compares two censuses kind by kind and must give the same answer from either side.
 */
#include "tools/level_report/LevelCensus.h"

#include <gtest/gtest.h>

namespace sf::levelreport::test {
namespace {

game::LevelData Level(int stickmen, int blocks, int gates) {
    game::LevelData level;
    level.collectableStickmans.resize(static_cast<size_t>(stickmen));
    level.breakableObstacles.resize(static_cast<size_t>(blocks));
    level.mathGates.resize(static_cast<size_t>(gates));
    // Every level has road parts, so a count of 0 for them shows they are left out and not just
    // absent.
    level.roadParts.resize(8);
    return level;
}

TEST(LevelCensusTest, CountsEachKindAndKeepsTheLevelsSettings) {
    game::LevelData level = Level(12, 7, 3);
    level.explosiveBarrels.resize(2);
    level.bonusLevelSigns.resize(1);
    // The gun index comes first and the environment index second.
    level.levelInfoData = {9, 4};
    // The finish's z is what the census reports as the level's length.
    level.finishData = {Vec3(0.0f, 0.0f, 420.0f), game::FinishType::Cross};
    // A road path with points in it is what makes the level count as curved.
    level.roadPath.resize(3);
    const LevelCensus census = LevelCensus::Of(level);
    EXPECT_EQ(census.count("CollectableStickmans"), 12);
    EXPECT_EQ(census.count("BreakableObstacles"), 7);
    EXPECT_EQ(census.count("ExplosiveBarrels"), 2);
    EXPECT_EQ(census.count("BonusLevelSigns"), 1);
    EXPECT_EQ(census.count("RoadParts"), 0) << "the road is its length, not a kind of object";
    EXPECT_EQ(census.maxGunIndex(), 9);
    EXPECT_EQ(census.environmentIndex(), 4);
    EXPECT_EQ(census.finishType(), game::FinishType::Cross);
    EXPECT_FLOAT_EQ(census.length(), 420.0f);
    EXPECT_TRUE(census.curved());
    // Kinds with no objects are left out of the text.
    EXPECT_EQ(census.Summary(),
              "12 CollectableStickmans, 7 BreakableObstacles, 3 MathGates, 2 ExplosiveBarrels, "
              "1 BonusLevelSigns");
}

TEST(LevelCensusTest, LevelsAreAlikeWhenTheyHoldTheSameKindsInAboutTheSameNumbers) {
    // One off passes even for small counts, such as 3 gates against 4. Beyond that a tenth is the
    // limit: 22 against 20 is 2 off and passes, 23 against 20 is 3 off and fails.
    const struct {
        game::LevelData other;
        bool alike;
        const char* why;
    } cases[] = {
        {Level(20, 10, 4), true, "the same"},
        {Level(21, 11, 3), true, "each one off"},
        {Level(22, 10, 4), true, "two off among twenty is within a tenth"},
        {Level(23, 10, 4), false, "three off among twenty-three is more than a tenth"},
        {Level(20, 10, 0), false, "no gates at all"},
    };
    const LevelCensus base = LevelCensus::Of(Level(20, 10, 4));
    for (const auto& c : cases) {
        const LevelCensus other = LevelCensus::Of(c.other);
        EXPECT_EQ(base.IsAlike(other), c.alike) << c.why;
        EXPECT_EQ(other.IsAlike(base), c.alike) << c.why << ", the other way round";
    }
    // One giant against none is only one off, yet a kind missing from one side rules out likeness.
    game::LevelData withGiant = Level(20, 10, 4);
    withGiant.escapingGiants.resize(1);
    EXPECT_FALSE(base.IsAlike(LevelCensus::Of(withGiant))) << "a kind only one of them has";
}

TEST(LevelCensusTest, AnEmptyLevelHoldsNothing) {
    EXPECT_EQ(LevelCensus::Of(game::LevelData{}).Summary(), "nothing");
}

} // namespace
} // namespace sf::levelreport::test
