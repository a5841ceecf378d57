/*
 * Covers the finish itself: which level end it shows, when the breakable course is built, and what
 * crossing it does to the runner, the gun and the game state. Init reads finishType and shows the
 * matching level end, creating the course's segments the first time it is needed; the rows follow
 * over later frames. Interract is the crossing, which leads into the throw run for a cross finish
 * or the LevelEnd state for a breakable one. The order is therefore type, Init, StartLevel and
 * then Interract, with the gun filled beforehand.
 */
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "game/core/StateMachine.h"
#include "game/levelend/BreakableLevelEnd.h"
#include "game/levelend/LevelEnd.h"
#include "game/objects/BreakableObstacle.h"
#include "game/objects/BreakbableWall.h"
#include "game/objects/Muliplier.h"
#include "game/objects/MultiplierManager.h"
#include "game/templates/BreakableCourseTemplate.h"
#include "tests/game/levelend/LevelEndFixture.h"

#include <gtest/gtest.h>

namespace sf::game::test {
namespace {

class FinishTest : public LevelEndTest {
protected:
    // Runs the whole sequence in the order the finish needs. The type is set first because Init
    // acts on it, so changing it afterwards would take another Init.
    void Cross(FinishType type) {
        finish->finishType = type;
        finish->Init();
        gm->StartLevel();
        finish->Interract(runner->player->transform());
    }
    // Reads whether the finish's collider is enabled. Crossing switches it off, so false means the
    // finish has already been used.
    bool FinishPassable() const { return finish->gameObject().GetComponent<Collider>()->enabled(); }
};

TEST_F(FinishTest, InitShowsTheLevelEndOfItsKindOnly) {
    struct Case {
        FinishType type;
        bool breakableShown, crossShown;
    };
    // The same finish goes from one type to the other, so Init has to hide the level end shown
    // before as well as show the new one.
    const Case cases[] = {{FinishType::Breakable, true, false}, {FinishType::Cross, false, true}};
    for (const Case& c : cases) {
        finish->finishType = c.type;
        finish->Init();
        EXPECT_EQ(finish->breakableLevelEnd->activeSelf(), c.breakableShown);
        EXPECT_EQ(finish->crossLevelEnd->activeSelf(), c.crossShown);
    }
}

// The course is thousands of objects: a level that ends in the cross must not pay for it.
TEST_F(FinishTest, OnlyAFinishThatShowsTheCourseBuildsItAndOnlyOnce) {
    const Transform& course = finish->breakableLevelEnd->transform();
    // The cross type comes first because a course, once built, stays: the check for an empty
    // parent is only possible before any breakable Init.
    finish->finishType = FinishType::Cross;
    finish->Init();
    EXPECT_EQ(course.childCount(), 0u) << "a cross finish builds no course";
    EXPECT_EQ(BreakableLevelEnd::Instance(), nullptr);

    finish->finishType = FinishType::Breakable;
    finish->Init();
    ASSERT_NE(BreakableLevelEnd::Instance(), nullptr);
    EXPECT_EQ(BreakableLevelEnd::Instance()->endRoads.size(), static_cast<size_t>(BreakableLevelEnd::kLastRoadIndex + 1));
    // Counting live objects catches any that a second Init would add anywhere, not just extra
    // segments in endRoads.
    const std::uint32_t objects = Object::liveCount();
    finish->Init();
    EXPECT_EQ(Object::liveCount(), objects) << "built once";
}

// The rows are most of the course: they come after the level is built, a segment a frame, and
// all at once when the runner crosses into the course before they are done.
TEST_F(FinishTest, TheCoursesRowsComeOneSegmentAFrameAndCrossingBuildsTheRest) {
    finish->finishType = FinishType::Breakable;
    finish->Init();
    BreakableLevelEnd& course = *BreakableLevelEnd::Instance();
    // Counts the blocks present in a segment at the moment of the call, so the same segment can be
    // checked before and after its row is built.
    auto blocksOf = [&course](int segment) {
        return course.endRoads[static_cast<size_t>(segment)]->gameObject().GetComponentsInChildren<BreakableObstacle>().size();
    };
    EXPECT_EQ(course.rowsBuilt(), 0);
    EXPECT_EQ(blocksOf(0), 0u);
    // Two frames build the rows of segments 0 and 1, and segment 2 must still be empty.
    Frames(2, kDt);
    EXPECT_EQ(course.rowsBuilt(), 2);
    EXPECT_EQ(blocksOf(1), static_cast<size_t>(BreakableCourseTemplate::kBlocksPerRow));
    EXPECT_EQ(blocksOf(2), 0u);
    Fill(2);
    gm->StartLevel();
    finish->Interract(runner->player->transform());
    EXPECT_EQ(course.rowsBuilt(), BreakableCourseTemplate::kSegments);
    EXPECT_EQ(blocksOf(BreakableLevelEnd::kLastRoadIndex), static_cast<size_t>(BreakableCourseTemplate::kBlocksPerRow));
    EXPECT_EQ(course.endRoads.back()->gameObject().GetComponentsInChildren<BreakbableWall>().size(),
              static_cast<size_t>(BreakableCourseTemplate::kBlocksPerRow));
    // Further frames after the crossing must find nothing left to build, or segment 1 would hold
    // more than one row of blocks.
    Frames(2, kDt);
    EXPECT_EQ(course.rowsBuilt(), BreakableCourseTemplate::kSegments) << "each row once";
    EXPECT_EQ(blocksOf(1), static_cast<size_t>(BreakableCourseTemplate::kBlocksPerRow));
}

TEST_F(FinishTest, CrossingACrossFinishStopsTheRunnerAndStartsTheThrowRun) {
    Fill(3);
    Cross(FinishType::Cross);
    EXPECT_FALSE(FinishPassable());
    EXPECT_FALSE(runner->enabled());
    EXPECT_EQ(runner->movementSpeed, 0.0f);
    // Gives the camera change and the raising of the blocks time to finish before scales are
    // compared exactly.
    Frames(60, kDt);
    EXPECT_EQ(VirtualCamera::FindLive()->gameObject().name(), "Level End Camera");
    const MultiplierManager& row = *MultiplierManager::Instance();
    EXPECT_EQ(row.mulipliers[12]->transform().localScale(), Vec3(1.0f))
        << "three stickmen raise thirteen blocks";
    // Indices 0 to 12 are the thirteen raised blocks, so 13 is the first that must still be flat.
    EXPECT_EQ(row.mulipliers[13]->transform().localScale(), Vec3(0.0f));
    EXPECT_GT(SecondsUntilSuccess(), 0.0f);
    EXPECT_EQ(LevelEnd::Instance()->thrownStickman, 3);
}

// The name becomes part of the generated test's name, so it must be unique and made of letters,
// digits or underscores. The factor is the one expected in effect, which for 0 and -3 is 1 and not
// the configured number.
struct SpeedCase {
    const char* name;
    const char* config;
    float factor;
};

class BreakableFinishTest : public FinishTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(BreakableFinishTest, SpeedsTheRunAndTheGunByTheRemoteFactorOnce) {
    SetRemoteConfig(GetParam().config);
    Fill(2);
    int entered = 0;
    // Subscribed before the crossing, because the event is raised during it.
    gm->OnLevelEndEntered.Subscribe([&entered] { ++entered; });
    // Taken before the crossing, which changes it. With a factor of 2 the speed goes from 10 to 20
    // and the interval is halved.
    const float interval = gun->_fireInterval;
    Cross(FinishType::Breakable);
    EXPECT_FLOAT_EQ(runner->movementSpeed, 10.0f * GetParam().factor);
    EXPECT_FLOAT_EQ(gun->_fireInterval, interval / GetParam().factor);
    EXPECT_EQ(gm->gameState, GameState::LevelEnd);
    EXPECT_FALSE(FinishPassable());
    EXPECT_EQ(entered, 1);
    // A second contact must change nothing: with a factor of 2, applying it again would give a
    // speed of 40.
    finish->Interract(runner->player->transform());
    EXPECT_EQ(entered, 1) << "crossed once";
    EXPECT_FLOAT_EQ(runner->movementSpeed, 10.0f * GetParam().factor) << "not sped up twice";
}

// A factor that is not above 0 would stop the runner and leave the gun without an interval.
INSTANTIATE_TEST_SUITE_P(
    RemoteFactor, BreakableFinishTest,
    ::testing::Values(SpeedCase{"Doubled", R"({"level_end_damage_speed_multiplier": 2})", 2.0f},
                      SpeedCase{"Default", "{}", 1.0f},
                      SpeedCase{"Zero", R"({"level_end_damage_speed_multiplier": 0})", 1.0f},
                      SpeedCase{"Negative", R"({"level_end_damage_speed_multiplier": -3})", 1.0f}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace sf::game::test
