/*
 * Builds ladders from lists of margins and checks which levels LadderCheck reports. Spikes finds
 * sudden drops in margin and whether a rest follows; Flags turns spikes, lost levels, unfinished
 * runs and look-alike levels into sentences. Flags takes ladder and bonus levels in one list,
 * ladder first, with the number of ladder levels beside it.
 */
#include "tools/level_report/LadderCheck.h"

#include "tests/tools/level_report/BotRunsForTests.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace sf::levelreport::test {
namespace {

// One level per margin, each from one won run (0: lost), each with a census of its own.
std::vector<LevelPlays> Ladder(const std::vector<int>& margins) {
    // Level i gets 10 * (i + 1) stickmen so that no two are alike by accident. In the longest
    // ladder here the closest pair is 60 and 70, which is 10 apart where a tenth is 7.
    std::vector<LevelPlays> ladder;
    for (size_t i = 0; i < margins.size(); ++i) {
        game::LevelData data;
        data.collectableStickmans.resize(10 * (i + 1));
        ladder.push_back(Level(static_cast<int>(i + 1), {margins[i]}, LevelCensus::Of(data)));
    }
    return ladder;
}

// True if at least one flag contains the text, whatever its place in the list.
bool Has(const std::vector<std::string>& flags, const std::string& text) {
    return std::any_of(flags.begin(), flags.end(),
                       [&](const std::string& f) { return f.find(text) != std::string::npos; });
}

// A margin of 4 after tens is a spike, but 5, exactly half, is not. The rest must come within two
// levels: 11 after 4 and 6 counts, 12 after 4, 6 and 8 is too late.
TEST(LadderCheckTest, ASpikeIsALevelFarHarderThanTheFewBeforeItAndARestBringsTheMarginBack) {
    const struct {
        std::vector<int> margins;
        std::vector<size_t> spikes;
        std::vector<bool> rested;
        const char* why;
    } cases[] = {
        {{10, 12, 14, 16, 18}, {}, {}, "a steady climb of margins"},
        {{20, 16, 12, 9, 6, 22}, {4}, {true}, "a slow rise to a peak is judged against its baseline"},
        {{10, 10, 10, 4, 12}, {3}, {true}, "a rest right after"},
        {{10, 10, 10, 4, 6, 11}, {3}, {true}, "a rest two levels on"},
        {{10, 10, 10, 4, 6, 8, 12}, {3}, {false}, "too late a rest"},
        {{10, 10, 10, 5, 10}, {}, {}, "half the baseline is no spike yet"},
        {{10, 10, 10, 2}, {}, {}, "the last level has nothing after it to judge"},
        {{3, 1, 10}, {}, {}, "two levels before it at least"},
        {{0, 0, 0, 0, 0}, {}, {}, "nothing below a margin of 0"},
    };
    for (const auto& c : cases) {
        const std::vector<Spike> spikes = LadderCheck::Spikes(Ladder(c.margins));
        // A mismatch must end the test here, as the loop below indexes the expected lists by the
        // found spikes.
        ASSERT_EQ(spikes.size(), c.spikes.size()) << c.why;
        for (size_t k = 0; k < spikes.size(); ++k) {
            EXPECT_EQ(spikes[k].index, c.spikes[k]) << c.why;
            EXPECT_EQ(spikes[k].rested, c.rested[k]) << c.why;
        }
    }
}

TEST(LadderCheckTest, FlagsLossesSpikesWithoutRestAlikeLevelsAndUnfinishedRuns) {
    // Level 4 drops to 4 after three tens, and the next two levels, at 5 and 6, bring no rest.
    std::vector<LevelPlays> levels = Ladder({10, 10, 10, 4, 5, 6, 7});
    // Level 8 borrows the census of level 1 to make an alike pair. Its unfinished run gets a flag
    // of its own and doesn't stop the level from counting as lost on every seed.
    levels.push_back(
        LevelPlays(8, false, levels[0].census(), {Lost(), BotRun::NotRun("still running after 600 s")}));
    levels.push_back(LevelPlays(2, true, levels[1].census(), {Won(9), Lost()}));
    // The 8 marks where the ladder ends; the ninth entry is the bonus level.
    const std::vector<std::string> flags = LadderCheck::Flags(levels, 8);
    EXPECT_TRUE(Has(flags, "Level 8: the bot loses on every seed")) << ::testing::PrintToString(flags);
    EXPECT_TRUE(Has(flags, "Level 8: a run did not finish: still running after 600 s"));
    EXPECT_TRUE(Has(flags, "Level 4: a spike (margin 4.0 against 10.0 before it) with no rest after it"));
    EXPECT_TRUE(Has(flags, "Level 1 and Level 8 are alike: 10 CollectableStickmans"));
    EXPECT_TRUE(Has(flags, "Level 2 and Bonus level 2 are alike")) << "bonus levels are compared too";
    EXPECT_FALSE(Has(flags, "Bonus level 2: the bot loses")) << "it won on one seed";
    EXPECT_FALSE(Has(flags, "Level 3 and")) << "no other pair is alike";
    EXPECT_FALSE(Has(flags, "Level 8: a spike")) << "bonus levels and the last level are no spikes";
}

TEST(LadderCheckTest, AGoodLadderRaisesNoFlag) {
    // Each margin is more than half of every earlier one, the nearest being 5 after 8 and 7 after
    // 12.
    EXPECT_TRUE(LadderCheck::Flags(Ladder({8, 7, 5, 12, 9, 7, 14}), 7).empty());
}

} // namespace
} // namespace sf::levelreport::test
