/*
 * Tests the run in which the gun's stickmen are thrown down the multiplier row: first the bare
 * length and time formulas, then the fit of the shipped weapons to the course, then whole runs in
 * the fixture scene. For a run the runner is disabled and StartSequence gets the stickman count;
 * the sequence recentres the rig, carries it forward, throws the stickmen and leaves the factor of
 * the last block before the level succeeds. Landing places are checked some frames later.
 */
#include "game/levelend/LevelEnd.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/render/TextLabel3D.h"
#include "game/objects/Muliplier.h"
#include "game/objects/MultiplierManager.h"
#include "game/templates/LevelEndTemplate.h"
#include "game/weapons/WeaponTable.h"
#include "tests/game/levelend/LevelEndFixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace sf::game::test {
namespace {

// The length is 9 plus 3 per stickman and the time half the square root of the count: 16 stickmen
// give 9 + 48 = 57 and 0.5 x 4 = 2 s. A negative count gives the same results as 0.
TEST(LevelEndFormulas, LengthAndTimeOfTheRunGrowWithTheStickmen) {
    struct Case {
        int count;
        float length, seconds;
    };
    const Case cases[] = {
        {0, 9.0f, 0.0f}, {1, 12.0f, 0.5f}, {9, 36.0f, 1.5f}, {16, 57.0f, 2.0f}, {-4, 9.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(LevelEnd::CalculateLenght(c.count), c.length) << c.count;
        EXPECT_FLOAT_EQ(LevelEnd::CalculateTime(c.count), c.seconds) << c.count;
    }
}

class CrossRunTest : public LevelEndTest {
protected:
    void SetUp() override {
        LevelEndTest::SetUp();
        // The type is set before Init is called, and the level end and its row are looked up only
        // after it. Keep this order.
        finish->finishType = FinishType::Cross;
        finish->Init();
        end = LevelEnd::Instance();
        row = MultiplierManager::Instance();
        ASSERT_TRUE(end && row);
    }
    LevelEnd* end = nullptr;
    MultiplierManager* row = nullptr;
};

// A bigger top weapon in the shipped table must come with a longer course, or its stickmen are
// thrown off the end of the road.
TEST(LevelEndCourse, TheTopWeaponsRunAndTheBlocksItRaisesFitTheCourse) {
    // Reads the content from the source tree, so a change to the weapon data alone can make this
    // test fail.
    const WeaponTable& table = WeaponTable::Load(SF_SOURCE_DIR "/content");
    size_t most = 0;
    for (const WeaponDef& weapon : table.weapons) most = std::max(most, weapon.slots.size());
    const int top = static_cast<int>(most);
    EXPECT_LE(LevelEnd::CalculateLenght(top), LevelEndTemplate::kRoadLength);
    // Ten more blocks rise than there are stickmen, as the empty-gun test shows with a count of 0,
    // so the row has to hold top + 10.
    EXPECT_LE(top + 10, LevelEndTemplate::kMultiplierBlocks);
}

TEST_F(CrossRunTest, TheShippedRowRisesFromBelowWithFactorsGrowingDownIt) {
    ASSERT_EQ(row->mulipliers.size(), static_cast<size_t>(LevelEndTemplate::kMultiplierBlocks));
    float previous = 0.0f;
    for (const Ref<Muliplier>& block : row->mulipliers) {
        EXPECT_GT(block->multiplier, previous);
        previous = block->multiplier;
        // Until a run raises them, the blocks wait below the row's own level at zero scale.
        EXPECT_LT(block->transform().localPosition().y, 0.0f);
        EXPECT_EQ(block->transform().localScale(), Vec3(0.0f));
    }
    EXPECT_EQ(row->mulipliers[5]->multiplierText->text(), "x1.5");
}

struct RunCase {
    const char* name;
    int stickmen;
    int block; // the one the last stickman lands on
};

class CrossRunCases : public CrossRunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(CrossRunCases, ThrowsEveryStickmanDownTheRowAndSucceedsOnTheLastOnesBlock) {
    const RunCase& c = GetParam();
    gm->StartLevel();
    Fill(c.stickmen);
    ASSERT_EQ(gun->stickmenCount(), c.stickmen);
    Frames(40, kDt); // seated
    // The gun throws from the back of its list, so the reversed list is the throwing order. It is
    // copied before the run because the gun is empty afterwards.
    std::vector<Ref<CollectableStickman>> throwOrder(gun->collectedStickmen.rbegin(), gun->collectedStickmen.rend());
    const float startZ = runner->player->position().z;

    // The sequence moves the rig itself, so the controller must not be driving it at the same
    // time.
    runner->Disable(); // as the finish does
    end->StartSequence(gun->stickmenCount());
    const float successAt = SecondsUntilSuccess();
    // For nine stickmen this is 0.5 x 3 + 0.55 = 2.05 s. The 0.55 s is also what an empty gun
    // takes, and it includes the half-second pause before the run.
    EXPECT_NEAR(successAt, 0.5f * std::sqrt(static_cast<float>(c.stickmen)) + 0.55f, 1.5f * kDt);
    EXPECT_EQ(end->thrownStickman, c.stickmen);
    EXPECT_EQ(gun->stickmenCount(), 0);
    EXPECT_NEAR(CurrencyManager::Instance()->multiplierAmount, LevelEndTemplate::FactorOf(c.block), 1e-5f);
    // The same distance that CalculateLenght gives: nine stickmen carry the rig 27 + 9 = 36
    // forward.
    EXPECT_NEAR(runner->transform().position().z, startZ + 3.0f * static_cast<float>(c.stickmen) + 9.0f,
                1e-3f);
    EXPECT_NEAR(runner->transform().position().x, end->transform().position().x, 1e-3f) << "recentred";
    EXPECT_NEAR(runner->player->localPosition().x, 0.0f, 1e-3f);
    EXPECT_EQ(VirtualCamera::FindLive()->gameObject().name(), "Level End Camera");

    Frames(30, kDt); // the last one is still in the air at the success
    const Vec3 origin = end->transform().position();
    for (size_t k = 0; k < throwOrder.size(); ++k) {
        ASSERT_TRUE(throwOrder[k]) << "thrown stickmen stay on the row";
        const Vec3 landed = throwOrder[k]->transform().position();
        EXPECT_NEAR(landed.x, origin.x - 2.0f, 1e-3f) << k;
        // Landing places are 3 apart, measured from the level end's own origin: the first at 1.5,
        // the second at 4.5, the ninth at 25.5. The spacing goes on past the last block when there
        // are more stickmen than blocks.
        EXPECT_NEAR(landed.z, origin.z + 3.0f * static_cast<float>(k) + 1.5f, 1e-3f) << k;
        // A stickman still parented to the gun would be carried along with the rig.
        EXPECT_EQ(throwOrder[k]->transform().parent(), nullptr);
    }
}

// The expected block is the count minus one, as blocks count from 0, and it stops at the last
// block: nine stickmen end on block 8, one on block 0, and four more than the row holds still get
// the last block's factor.
INSTANTIATE_TEST_SUITE_P(Stickmen, CrossRunCases,
                         ::testing::Values(RunCase{"Nine", 9, 8}, RunCase{"One", 1, 0},
                                           RunCase{"MoreThanTheRowHasBlocks",
                                                   LevelEndTemplate::kMultiplierBlocks + 4,
                                                   LevelEndTemplate::kMultiplierBlocks - 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CrossRunTest, TheSingleStickmanIsThrownOnTheRunsFirstStep) {
    gm->StartLevel();
    Fill(1);
    runner->Disable();
    end->StartSequence(1);
    const float start = Time::time();
    // The 2 s limit only ends the loop when nothing is thrown; the check below then fails, since 2
    // s is far from 0.5 s.
    while (end->thrownStickman == 0 && Time::time() - start < 2.0f)
        Frame(kDt);
    EXPECT_NEAR(Time::time() - start, 0.5f, 2.0f * kDt) << "right after the half-second pause";
}

TEST_F(CrossRunTest, AnEmptyGunStillSucceedsAndKeepsTheMoneyFactor) {
    gm->StartLevel();
    CurrencyManager::Instance()->multiplierAmount = 1.0f;
    runner->Disable();
    end->StartSequence(0);
    EXPECT_NEAR(SecondsUntilSuccess(), 0.55f, 1.5f * kDt);
    EXPECT_EQ(end->thrownStickman, 0);
    EXPECT_EQ(CurrencyManager::Instance()->multiplierAmount, 1.0f) << "no block was landed on";
    // Gives the blocks another second to reach full size before their scale is read.
    Frames(60, kDt);
    // Blocks 0 to 9 are the ten that rise for a count of 0, so block 10 is the first that must
    // stay at zero scale.
    EXPECT_EQ(row->mulipliers[9]->transform().localScale(), Vec3(1.0f)) << "ten blocks rise all the same";
    EXPECT_EQ(row->mulipliers[10]->transform().localScale(), Vec3(0.0f));
}

} // namespace
} // namespace sf::game::test
