// The slips of the player-like bot on rows written by hand: which rows it slips on, what a
// misread gate row looks like to it, what it makes of a block it overrates its gun against and
// when a late obstacle comes into its sight; and the session
// that makes each loss in a row more careful.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/bot/AutoPlaySession.h"
#include "game/bot/BotMistakes.h"

namespace sf::game::test {
namespace {

constexpr int kRows = 2000;

RunnerView Runner() {
    RunnerView view;
    view.forwardSpeed = 10.0f;
    view.contactAhead = 0.4f;
    return view;
}

RoadThing Thing(RoadThingKind kind, float x, float z, int value = 0) {
    RoadThing thing;
    thing.kind = kind;
    thing.minX = x - 1.0f;
    thing.maxX = x + 1.0f;
    thing.z = z;
    thing.endZ = z + 0.6f;
    thing.value = value;
    thing.damage = 3;
    thing.health = 10;
    return thing;
}

// Rows of a pair of gates, +5 on the left and -5 on the right, three units apart from z = 10.
std::vector<RoadThing> GatePairs() {
    std::vector<RoadThing> ahead;
    for (int row = 0; row < kRows; ++row) {
        const float z = 10.0f + 3.0f * static_cast<float>(row);
        ahead.push_back(Thing(RoadThingKind::Gate, -1.2f, z, 5));
        ahead.push_back(Thing(RoadThingKind::Gate, 1.2f, z, -5));
    }
    return ahead;
}

// For each row of GatePairs, whether the bot read it the wrong way round.
std::vector<bool> Misread(const BotMistakes& slips, const RunnerView& runner = Runner()) {
    std::vector<RoadThing> ahead = GatePairs();
    slips.Apply(runner, ahead);
    std::vector<bool> misread;
    for (size_t i = 0; i < ahead.size(); i += 2) misread.push_back(ahead[i].value < 0);
    return misread;
}

// The first row from z = 10 on, three units apart, whose lone `kind` the bot slips on (or, with
// `slips` false, does not), seen from the start of the road.
float RowZ(const BotMistakes& slips, RoadThingKind kind, bool slipped = true) {
    for (int row = 0; row < kRows; ++row) {
        const float z = 10.0f + 3.0f * static_cast<float>(row);
        std::vector<RoadThing> ahead{Thing(kind, 0.0f, z, 4)};
        slips.Apply(Runner(), ahead);
        if ((ahead.empty() || ahead[0].value != 4 || ahead[0].health != 10) == slipped) return z;
    }
    ADD_FAILURE() << "no such row";
    return 0.0f;
}

int Count(const std::vector<bool>& rows) {
    int n = 0;
    for (const bool row : rows) n += row ? 1 : 0;
    return n;
}

TEST(BotMistakesTest, TheCarefulBotSeesTheRoadAsItIs) {
    std::vector<RoadThing> ahead = GatePairs();
    ahead.push_back(Thing(RoadThingKind::Obstacle, 0.0f, 30.0f));
    const std::vector<RoadThing> before = ahead;
    for (const BotMistakes& careful : {BotMistakes{}, BotMistakes{7, 0, 0.0f}}) {
        EXPECT_TRUE(careful.careful());
        careful.Apply(Runner(), ahead);
        ASSERT_EQ(ahead.size(), before.size());
        for (size_t i = 0; i < ahead.size(); ++i) EXPECT_EQ(ahead[i].value, before[i].value) << i;
    }
}

TEST(BotMistakesTest, SlipsComeFromTheSeedAndTheAttemptAtAboutTheirRate) {
    const std::vector<bool> first = Misread({7, 0, 1.0f});
    EXPECT_EQ(first, Misread({7, 0, 1.0f})) << "the same seed and attempt slip on the same rows";
    EXPECT_NE(first, Misread({8, 0, 1.0f})) << "another seed slips elsewhere";
    EXPECT_NE(first, Misread({7, 1, 1.0f})) << "a retry slips elsewhere";
    EXPECT_NEAR(Count(first), BotMistakes::kGateRate * kRows, 0.05 * kRows);
    EXPECT_NEAR(Count(Misread({7, 0, 0.5f})), 0.5 * BotMistakes::kGateRate * kRows, 0.05 * kRows);
}

TEST(BotMistakesTest, AMoreCarefulAttemptSlipsOnlyWhereAFirstTryWould) {
    const std::vector<bool> first = Misread({7, 3, 1.0f}), careful = Misread({7, 3, 0.25f});
    EXPECT_LT(Count(careful), Count(first));
    for (size_t row = 0; row < first.size(); ++row) EXPECT_TRUE(first[row] || !careful[row]) << row;
}

TEST(BotMistakesTest, ARowIsNamedByItsPlaceOnTheRoadWhateverTheWeaponsReach) {
    // A longer weapon starts contact earlier: the same gate is met at a smaller character z.
    RunnerView longer = Runner();
    longer.contactAhead = 2.4f;
    std::vector<RoadThing> ahead = GatePairs();
    for (RoadThing& gate : ahead) gate.z -= 2.0f;
    const BotMistakes slips(7, 0, 1.0f);
    slips.Apply(longer, ahead);
    std::vector<bool> misread;
    for (size_t i = 0; i < ahead.size(); i += 2) misread.push_back(ahead[i].value < 0);
    EXPECT_EQ(misread, Misread(slips));
}

TEST(BotMistakesTest, AMisreadRowLooksTheWrongWayRound) {
    struct Case {
        std::vector<int> values;   // of the row's gates, left to right
        std::vector<int> misread;  // as the bot sees them on a slip
    };
    const Case cases[] = {
        {{5, -5}, {-5, 5}},
        {{-2, 8}, {8, -2}},
        {{3, 3}, {3, 3}},
        {{1, 10, 4}, {10, 1, 4}},
        {{-3, 6, 2, 9}, {9, 2, 6, -3}},
        {{7}, {-7}},
        {{-4}, {4}},
        {{-2147483647 - 1}, {2147483647}},
    };
    const BotMistakes slips(7, 0, 1.0f);
    const float slipped = RowZ(slips, RoadThingKind::Gate), kept = RowZ(slips, RoadThingKind::Gate, false);
    for (const Case& c : cases) {
        std::vector<RoadThing> ahead{Thing(RoadThingKind::Money, 0.0f, slipped - 0.2f, 1)};
        for (size_t i = 0; i < c.values.size(); ++i)
            ahead.push_back(Thing(RoadThingKind::Gate, static_cast<float>(i), slipped, c.values[i]));
        ahead.push_back(Thing(RoadThingKind::Gate, 0.0f, kept, 6)); // a row of its own
        std::sort(ahead.begin(), ahead.end(), [](const RoadThing& a, const RoadThing& b) { return a.z < b.z; });
        slips.Apply(Runner(), ahead);
        ASSERT_EQ(ahead.size(), c.values.size() + 2);
        std::vector<int> seen;
        for (const RoadThing& thing : ahead) {
            if (thing.kind == RoadThingKind::Money) EXPECT_EQ(thing.value, 1) << "money is never misread";
            else if (thing.z == kept) EXPECT_EQ(thing.value, 6) << "the next row is read on its own";
            else seen.push_back(thing.value);
        }
        EXPECT_EQ(seen, c.misread) << c.values.size() << " gates";
    }
}

TEST(BotMistakesTest, ALateObstacleComesIntoSightOnlyWhenItIsAlmostMet) {
    const BotMistakes slips(7, 0, 1.0f);
    const float late = BotMistakes::kLateSeconds * Runner().forwardSpeed;
    const float z = RowZ(slips, RoadThingKind::Obstacle);
    for (const float distance : {late + 0.2f, 5.0f, 20.0f}) {
        RunnerView runner = Runner();
        runner.z = z - distance;
        std::vector<RoadThing> ahead{Thing(RoadThingKind::Obstacle, 0.0f, z), Thing(RoadThingKind::Stickman, 0.0f, z, 1)};
        slips.Apply(runner, ahead);
        ASSERT_EQ(ahead.size(), 1u) << distance;
        EXPECT_EQ(ahead[0].kind, RoadThingKind::Stickman) << "only the obstacle is seen late";
    }
    RunnerView runner = Runner();
    runner.z = z - (late - 0.1f);
    std::vector<RoadThing> near{Thing(RoadThingKind::Obstacle, 0.0f, z)};
    slips.Apply(runner, near);
    EXPECT_EQ(near.size(), 1u) << "close by, it is seen";
    std::vector<RoadThing> kept{Thing(RoadThingKind::Obstacle, 0.0f, RowZ(slips, RoadThingKind::Obstacle, false))};
    slips.Apply(Runner(), kept);
    EXPECT_EQ(kept.size(), 1u) << "a row not slipped on is seen from afar";
}

TEST(BotMistakesTest, AnOverratedBlockLooksBreakableByOneShot) {
    const BotMistakes slips(7, 0, 1.0f);
    const float z = RowZ(slips, RoadThingKind::Breakable);
    std::vector<RoadThing> ahead{Thing(RoadThingKind::Breakable, -1.0f, z), Thing(RoadThingKind::Breakable, 1.0f, z),
                                 Thing(RoadThingKind::Breakable, 0.0f, RowZ(slips, RoadThingKind::Breakable, false))};
    ahead[1].health = 0; // already broken: nothing to overrate
    slips.Apply(Runner(), ahead);
    ASSERT_EQ(ahead.size(), 3u) << "an overrated block is still seen";
    EXPECT_EQ(ahead[0].health, 1);
    EXPECT_EQ(ahead[1].health, 0);
    EXPECT_EQ(ahead[2].health, 10) << "a row not slipped on keeps its strength";
    EXPECT_EQ(ahead[0].damage, 3) << "what it costs to run into is not misjudged";
}

TEST(BotMistakesTest, EachLossInARowMakesTheNextAttemptMoreCareful) {
    const auto slipped = [](const AutoPlaySession& session) { return Count(Misread(session.mistakes())); };
    AutoPlaySession session(6, BotSkill::Player, 7);
    const int fresh = slipped(session);
    EXPECT_GT(fresh, 0);
    EXPECT_FALSE(session.FinishLevel(GameState::Fail));
    const int afterOne = slipped(session);
    EXPECT_FALSE(session.FinishLevel(GameState::Fail));
    const int afterTwo = slipped(session);
    EXPECT_LT(afterOne, fresh);
    EXPECT_LT(afterTwo, afterOne);
    EXPECT_FALSE(session.FinishLevel(GameState::Success));
    EXPECT_NEAR(slipped(session), fresh, 0.05 * kRows) << "a win ends the care of a lost level";

    AutoPlaySession careful(2);
    EXPECT_TRUE(careful.mistakes().careful());
    EXPECT_FALSE(careful.FinishLevel(GameState::Fail));
    EXPECT_TRUE(careful.mistakes().careful());
    EXPECT_TRUE(careful.FinishLevel(GameState::Success)) << "the last level ends the session";
    EXPECT_EQ(careful.finished(), 2);
}

} // namespace
} // namespace sf::game::test
