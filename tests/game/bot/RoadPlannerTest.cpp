// The bot's judgement on views written by hand: what each meeting is worth, when the gun can
// break a block in time, and which lane a stretch of road calls for.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/bot/LanePlan.h"
#include "game/bot/RoadPlanner.h"

namespace sf::game::test {
namespace {

// The shipped runner with the pistol: 10 units a second forward, 20 sideways, shots of 1 every
// 0.25 s seen 15 units ahead, the muzzle 0.75 to the right of the character.
RunnerView Runner(int stickmen, float x = 0.0f) {
    RunnerView view;
    view.x = x;
    view.stickmen = stickmen;
    view.fireInterval = 0.25f;
    view.muzzleOffset = 0.75f;
    return view;
}

RoadThing Thing(RoadThingKind kind, float x, float halfWidth, float z, float depth = 0.6f) {
    RoadThing thing;
    thing.kind = kind;
    thing.minX = x - halfWidth;
    thing.maxX = x + halfWidth;
    thing.z = z;
    thing.endZ = z + depth;
    return thing;
}
RoadThing Stickman(float x, float z, float depth = 0.8f) {
    RoadThing stickman = Thing(RoadThingKind::Stickman, x, 0.4f, z, depth);
    stickman.value = 1;
    return stickman;
}
RoadThing Gate(float x, int value, float z) {
    RoadThing gate = Thing(RoadThingKind::Gate, x, 1.4f, z, 0.4f);
    gate.value = value;
    return gate;
}
RoadThing Obstacle(float x, int damage, float z, float depth = 0.6f) {
    RoadThing obstacle = Thing(RoadThingKind::Obstacle, x, 1.4f, z, depth);
    obstacle.damage = damage;
    return obstacle;
}
RoadThing Block(float x, int damage, int health, float z, float worth = 2.0f) {
    RoadThing block = Thing(RoadThingKind::Breakable, x, 0.9f, z, 1.2f);
    block.damage = damage;
    block.health = health;
    block.worth = worth;
    return block;
}

// A giant's contact volume, holding `worth` stickmen for its `health` hit points.
RoadThing Giant(float x, int health, float z, float worth) {
    RoadThing giant = Thing(RoadThingKind::Giant, x, 1.2f, z, 1.6f);
    giant.health = health;
    giant.worth = worth;
    return giant;
}

struct ScoreCase {
    const char* name;
    RoadThing thing;
    int stickmen;
    float x;
    float expected;
};

class RoadPlannerScoreTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(RoadPlannerScoreTest, WhatMeetingAnObjectInALaneIsWorth) {
    const ScoreCase c = GetParam();
    EXPECT_FLOAT_EQ(RoadPlanner::Score(Runner(c.stickmen), c.thing, c.x), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bot, RoadPlannerScoreTest,
    ::testing::Values(ScoreCase{"GainInsideThePanel", Gate(1.5f, 3, 10.0f), 2, 1.5f, 3.0f},
                      ScoreCase{"NothingFromAPanelOnlyGrazed", Gate(1.5f, 3, 10.0f), 2, -0.2f, 0.0f},
                      ScoreCase{"LossTheGunSurvives", Gate(1.5f, -3, 10.0f), 4, 1.5f, -3.0f},
                      ScoreCase{"LossThatEmptiesTheGun", Gate(1.5f, -3, 10.0f), 3, 1.5f, RoadPlanner::kFatal},
                      ScoreCase{"GrazingALossStillCounts", Gate(1.5f, -3, 10.0f), 4, -0.2f, -3.0f},
                      ScoreCase{"ObstacleCostsItsDamageAndTheBounce", Obstacle(0.0f, 2, 10.0f), 3, 0.0f, -4.0f},
                      ScoreCase{"ObstacleThatEmptiesTheGun", Obstacle(0.0f, 2, 2), 2, 0.5f, RoadPlanner::kFatal},
                      ScoreCase{"ObstacleMissedWithRoomToSpare", Obstacle(0.0f, 2, 10.0f), 3, 2.2f, 0.0f},
                      ScoreCase{"BlockShotDownPaysItsRewards", Block(0.75f, 5, 3, 14.0f), 3, 0.0f, 2.5f},
                      ScoreCase{"BlockTooToughIsPushedThrough", Block(0.0f, 2, 40, 14.0f), 3, 0.0f, -3.0f},
                      ScoreCase{"BlockThatCannotBePushedThrough", Block(0.0f, 5, 40, 14.0f), 3, 0.0f, RoadPlanner::kFatal},
                      ScoreCase{"BlockOutOfLineIsNotShot", Block(-0.3f, 5, 3, 14.0f), 3, 0.0f, RoadPlanner::kFatal},
                      // 10 units at 10 a second, less the reaction: four shots of the pistol's 1.
                      ScoreCase{"GiantInLinePaysForTheHitsItTakes", Giant(0.75f, 100, 10.0f, 20.0f), 3, 0.0f, 0.8f},
                      ScoreCase{"GiantFarOffIsShotOnlyOnceInRange", Giant(0.75f, 100, 30.0f, 20.0f), 3, 0.0f, 1.2f},
                      ScoreCase{"WeakGiantPaysAllItHolds", Giant(0.75f, 3, 10.0f, 5.0f), 3, 0.0f, 5.0f},
                      ScoreCase{"GiantTooNearToShootPaysNothing", Giant(0.75f, 100, 1.0f, 20.0f), 3, 0.0f, 0.0f},
                      ScoreCase{"RunningIntoAGiantCostsNothing", Giant(0.75f, 100, 10.0f, 20.0f), 1, 1.5f, 0.0f}),
    [](const auto& test) { return std::string(test.param.name); });

struct ShotCase {
    const char* name;
    int health, stickmen;
    bool inGunSight;
    float lead; // -1: the gun cannot break it
};

class RoadPlannerShotTest : public ::testing::TestWithParam<ShotCase> {};

TEST_P(RoadPlannerShotTest, TheDistanceInLineTheGunNeedsToBreakABlock) {
    const ShotCase c = GetParam();
    RoadThing block = Block(0.75f, 1, c.health, 20.0f);
    block.inGunSight = c.inGunSight;
    const RunnerView runner = Runner(c.stickmen);
    EXPECT_NEAR(RoadPlanner::ShotLead(runner, block), c.lead, 1e-4f);
    if (c.lead <= 0.0f) return;
    // In time while at least the lead is left, not a step later.
    block.z = c.lead + 0.05f;
    EXPECT_TRUE(RoadPlanner::CanShootDown(runner, block));
    block.z = c.lead - 0.05f;
    EXPECT_FALSE(RoadPlanner::CanShootDown(runner, block));
}

INSTANTIATE_TEST_SUITE_P(Bot, RoadPlannerShotTest,
                         ::testing::Values(ShotCase{"FourShots", 4, 2, true, 9.0f},
                                           ShotCase{"OneShot", 1, 2, true, 1.5f},
                                           ShotCase{"AlreadyBroken", 0, 2, true, 0.0f},
                                           ShotCase{"MoreThanTheRangeAllows", 10, 2, true, -1.0f},
                                           ShotCase{"NoStickmenNoShots", 4, 0, true, -1.0f},
                                           ShotCase{"NotWhereTheAimLooks", 4, 2, false, -1.0f}),
                         [](const auto& test) { return std::string(test.param.name); });

struct ChoiceCase {
    const char* name;
    std::vector<RoadThing> ahead;
    int stickmen;
    float low, high; // the chosen x lies in between
};

class RoadPlannerChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(RoadPlannerChoiceTest, TheLaneAStretchOfRoadCallsFor) {
    const ChoiceCase c = GetParam();
    const float x = RoadPlanner::ChooseX(Runner(c.stickmen), c.ahead);
    EXPECT_GE(x, c.low);
    EXPECT_LE(x, c.high);
}

INSTANTIATE_TEST_SUITE_P(
    Bot, RoadPlannerChoiceTest,
    ::testing::Values(
        ChoiceCase{"NothingAheadKeepsTheLane", {}, 2, 0.0f, 0.0f},
        ChoiceCase{"ThePanelThatAddsMore", {Gate(-1.5f, 3, 12.0f), Gate(1.5f, -2, 12.0f)}, 3, -2.5f, -0.5f},
        ChoiceCase{"StickmanBeyondTheEdgeIsOutOfBounds",
                   {Stickman(2.8f, 10.0f)}, 1, 2.0f, 2.5f},
        // A case and a pipe side by side, the pipe a little further on: the runner cannot slip
        // between them, so it meets the case alone.
        ChoiceCase{"ADeepObjectHoldsTheLaneBesideIt",
                   {Block(-1.2f, 2, 12, 9.1f, 1.0f), Obstacle(1.4f, 2, 9.6f)},
                   4, -2.5f, -0.75f},
        // A wall of blocks nobody can shoot down: through the one that costs least.
        ChoiceCase{"TheCheapestBlockOfAWall",
                   {Block(-2.0f, 3, 40, 12.0f), Block(0.0f, 1, 40, 12.0f), Block(2.0f, 3, 40, 12.0f)},
                   5, -0.5f, 0.5f},
        // The pistol breaks this block only when lined up 9 units before it: there is no time
        // to fetch the stickman first, and shooting pays more.
        ChoiceCase{"LinesUpInTimeToShootRatherThanFetchFirst",
                   {Stickman(0.0f, 2.0f), Block(-0.75f, 5, 4, 10.0f)}, 2, -2.3f, -0.7f},
        // A stickman lying alongside out of reach does not keep the runner from the next one.
        ChoiceCase{"StickmanAlongsideDoesNotPinTheLane",
                   {Stickman(-2.0f, -1.0f, 4.0f), Stickman(1.5f, 3.0f)}, 3, 0.7f, 2.3f},
        // Already beside a pipe just to its right: no reaching across into it for the stickman.
        ChoiceCase{"NoSidewaysMoveIntoAnObstacleAlongside",
                   {Obstacle(2.2f, 1, -1.0f, 4.0f), Stickman(1.5f, 3.5f)}, 3, -0.3f, 0.3f},
        // Too tough to break, a giant still pays for every hit: the muzzle goes in line with it.
        ChoiceCase{"LinesUpWithAGiant", {Giant(-1.5f, 500, 14.0f, 30.0f)}, 3, -2.5f, -1.2f},
        // Nothing is lost running through a giant: no sidestep.
        ChoiceCase{"KeepsItsLaneThroughAGiant", {Giant(0.0f, 500, 4.0f, 1.0f)}, 3, -0.3f, 0.3f},
        ChoiceCase{"FetchesFirstWhenThereIsTimeToLineUpAfter",
                   {Stickman(0.0f, 2.0f), Block(-0.75f, 5, 4, 14.0f)}, 2, -0.4f, 0.4f}),
    [](const auto& test) { return std::string(test.param.name); });

// A block of 3 the pistol breaks in time from up to 6.5 units before it, beyond an obstacle
// and beside a stickman.
std::vector<RoadThing> PlannedRoad() { return {Obstacle(0.0f, 2, 8.0f), Stickman(1.5f, 12.0f), Block(-1.0f, 2, 3, 20.0f)}; }

TEST(LanePlanTest, APlanHoldsWhileOnlyTheRunnersPlaceMovesAndChoosesAsAFreshOne) {
    const std::vector<RoadThing> road = PlannedRoad();
    LanePlan plan;
    plan.Make(Runner(5), road);
    int held = 0;
    for (const float z : {0.0f, 1.0f, 4.0f, 8.3f, 12.5f})
        for (const float x : {-1.5f, 0.0f, 1.0f}) {
            RunnerView view = Runner(5, x);
            view.z = z;
            if (!plan.Holds(view, road)) continue;
            ++held;
            EXPECT_EQ(plan.Choose(view, road), RoadPlanner::ChooseX(view, road)) << "x " << x << ", z " << z;
        }
    EXPECT_EQ(held, 15);
}

struct PlanChange {
    const char* name;
    std::function<void(RunnerView&, std::vector<RoadThing>&)> change;
};

TEST(LanePlanTest, AnythingBesideTheRunnersPlaceThatChangesCallsForANewPlan) {
    const PlanChange changes[] = {
        {"a stickman more on the gun", [](RunnerView& v, std::vector<RoadThing>&) { ++v.stickmen; }},
        {"a faster gun", [](RunnerView& v, std::vector<RoadThing>&) { v.fireInterval = 0.2f; }},
        {"a wider reach", [](RunnerView& v, std::vector<RoadThing>&) { v.highX += 0.5f; }},
        {"a block hit", [](RunnerView&, std::vector<RoadThing>& road) { --road[2].health; }},
        {"an object moved", [](RunnerView&, std::vector<RoadThing>& road) { road[1].minX += 0.1f; }},
        {"an object gone", [](RunnerView&, std::vector<RoadThing>& road) { road.pop_back(); }},
        {"an object come into sight", [](RunnerView&, std::vector<RoadThing>& road) { road.push_back(Stickman(0.0f, 23.0f)); }},
        {"the block now too near to break in time", [](RunnerView& v, std::vector<RoadThing>&) { v.z = 14.0f; }},
        {"the muzzle moved with a block to shoot", [](RunnerView& v, std::vector<RoadThing>&) { v.muzzleOffset = 0.4f; }},
        {"a narrower contact volume", [](RunnerView& v, std::vector<RoadThing>&) { v.halfWidth = 0.3f; }},
    };
    const std::vector<RoadThing> road = PlannedRoad();
    LanePlan plan;
    plan.Make(Runner(5), road);
    ASSERT_TRUE(plan.Holds(Runner(5), road));
    for (const PlanChange& c : changes) {
        SCOPED_TRACE(c.name);
        RunnerView view = Runner(5);
        std::vector<RoadThing> changed = road;
        c.change(view, changed);
        EXPECT_FALSE(plan.Holds(view, changed));
    }
}

// The contact's reach shows in the things' z, as the scanner reads them; the muzzle matters only
// for a block the gun breaks in time. With neither at stake the plan holds, and still chooses as
// a fresh one would.
TEST(LanePlanTest, WhatThePlanDoesNotDependOnChangesWithoutANewPlan) {
    struct Case {
        const char* name;
        std::vector<RoadThing> road;
        std::function<void(RunnerView&)> change;
    };
    const std::vector<RoadThing> unshot = {Obstacle(0.0f, 2, 8.0f), Stickman(1.5f, 12.0f), Block(-1.0f, 2, 30, 20.0f)};
    const Case cases[] = {
        {"the muzzle moved, no block to break", unshot, [](RunnerView& v) { v.muzzleOffset = -0.2f; }},
        {"the contact reaches further ahead", PlannedRoad(), [](RunnerView& v) { v.contactAhead += 0.7f; }},
        {"the contact reaches further behind", PlannedRoad(), [](RunnerView& v) { v.contactBehind += 0.2f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LanePlan plan;
        plan.Make(Runner(5), c.road);
        for (const float x : {-1.5f, 0.0f, 1.0f}) {
            RunnerView view = Runner(5, x);
            c.change(view);
            ASSERT_TRUE(plan.Holds(view, c.road));
            EXPECT_EQ(plan.Choose(view, c.road), RoadPlanner::ChooseX(view, c.road)) << "x " << x;
        }
    }
}

// What lining up with a giant pays falls as the runner nears it: the plan is made again.
TEST(LanePlanTest, APlanOverAGiantIsMadeAgainAsTheRunnerNearsIt) {
    const std::vector<RoadThing> road = {Giant(0.0f, 500, 14.0f, 30.0f)};
    LanePlan plan;
    plan.Make(Runner(5), road);
    RunnerView nearer = Runner(5);
    nearer.z = 4.0f;
    EXPECT_FALSE(plan.Holds(nearer, road));
}

TEST(LanePlanTest, NoPlanHoldsBeforeOneIsMade) {
    EXPECT_FALSE(LanePlan().Holds(Runner(5), PlannedRoad()));
}

} // namespace
} // namespace sf::game::test
