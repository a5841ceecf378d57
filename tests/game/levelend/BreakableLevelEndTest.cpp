/*
 * Plays through the breakable course at the end of a level: its segments, the best-distance sign,
 * the blocks and walls, the money factor and the reports sent to analytics. A stop on the course
 * reaches RegisterHighScore with a segment's transform, which sets lastRoadIndex and, for a new
 * best, updates the saved index, the sign and the analytics records. Saved progress lives in Prefs
 * and is read again by course->Init(), so tests set a value first and then call Init to imitate a
 * later level. The fixture builds the rows up front, so tests need not wait for them to appear
 * frame by frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "game/core/Extentions.h"
#include "game/levelend/BreakableLevelEnd.h"
#include "game/levelend/EndRoad.h"
#include "game/objects/BreakableObstacle.h"
#include "game/objects/BreakbableWall.h"
#include "game/objects/SkinCase.h"
#include "game/templates/BreakableCourseTemplate.h"
#include "game/templates/BreakableTemplates.h"
#include "tests/game/levelend/LevelEndFixture.h"

namespace sf::game::test {
namespace {

// The shipped finish's breakable course at z = 20, shown, initialised and with all its rows.
class BreakableLevelEndTest : public LevelEndTest {
protected:
    // The finish type has to be set before Init, which builds the course and makes its Instance
    // available. A failed assertion here keeps the test body from running with a null course. Rows
    // are completed last, once the segments are known to exist.
    void SetUp() override {
        LevelEndTest::SetUp();
        finish->finishType = FinishType::Breakable;
        finish->Init();
        course = BreakableLevelEnd::Instance();
        ASSERT_NE(course, nullptr);
        ASSERT_EQ(course->endRoads.size(), static_cast<size_t>(BreakableCourseTemplate::kSegments));
        course->BuildRemainingRows();
    }
    // The index is not checked: it must lie between 0 and kSegments - 1.
    Transform& Segment(int index) const { return *course->endRoads[static_cast<size_t>(index)]; }
    std::string SignText() const {
        return course->highScoreSign->gameObject().GetComponentInChildren<TextLabel3D>(true)->text();
    }
    float SignZ() const { return course->highScoreSign->position().z; }
    // Counts over the records gathered so far, so a test that wants a fresh count has to clear
    // them first.
    int EventsNamed(const std::string& name) const {
        int n = 0;
        for (const ServiceRecord& r : analytics->records) n += r.name == name ? 1 : 0;
        return n;
    }
    // Dereferences the first match directly, so the segment must already hold a T; blocks are
    // there because SetUp built the rows.
    template <typename T> T& FirstIn(int segment) const { return *Segment(segment).gameObject().GetComponentInChildren<T>(); }

    BreakableLevelEnd* course = nullptr;
};

TEST_F(BreakableLevelEndTest, FirstPlayPutsTheSignTenUnitsPastSegmentZeroShowingItsDistance) {
    EXPECT_FLOAT_EQ(SignZ(), Segment(0).position().z + 10.0f);
    EXPECT_EQ(SignText(), "<size=13>YOUR BEST</size>\n1m");
    // Segments lie 10 units apart starting at 1, so segment 43 is at 1 + 43 * 10 = 431. The
    // distance on the sign follows the same sum, giving 1m for segment 0.
    EXPECT_FLOAT_EQ(Segment(BreakableLevelEnd::kLastRoadIndex).localPosition().z, 431.0f);
}

TEST_F(BreakableLevelEndTest, AStoredBestBeyondTheCourseShowsItsLastSegment) {
    // 400 is far past the last index, 43, so the sign has to be held at segment 43 instead of
    // indexing beyond the list.
    Prefs::SetInt("HighScoreIndex", 400);
    course->Init();
    EXPECT_FLOAT_EQ(SignZ(), Segment(43).position().z + 10.0f);
}

TEST_F(BreakableLevelEndTest, ANewBestIsStoredReportedAndGlidedToWhileAShorterStopChangesNothing) {
    // The saved index 7 stands for 7 * 10 + 1 = 71 and the new one, 12, for 121; these are the two
    // distances the event must carry.
    Prefs::SetInt("HighScoreIndex", 7);
    course->Init();
    course->RegisterHighScore(Segment(12));
    EXPECT_EQ(course->lastRoadIndex, 12);
    EXPECT_EQ(Prefs::GetInt("HighScoreIndex"), 12);
    ASSERT_EQ(EventsNamed("player_crossed_high_score"), 1);
    // Relies on the high-score event being the newest record, so it is read before anything else
    // is registered.
    const ServiceRecord& event = analytics->records.back();
    EXPECT_DOUBLE_EQ(std::get<double>(*event.params.Find("previous_highscore")), 71.0);
    EXPECT_DOUBLE_EQ(std::get<double>(*event.params.Find("new_highscore")), 121.0);
    EXPECT_EQ(SignText(), "<size=13>YOUR BEST</size>\n121m");
    // The text changes at once while the sign itself moves over several frames: ten are too few to
    // arrive, twelve more are enough.
    Frames(10, kDt);
    EXPECT_LT(SignZ(), Segment(12).position().z + 10.0f) << "still gliding";
    Frames(12, kDt);
    EXPECT_FLOAT_EQ(SignZ(), Segment(12).position().z + 10.0f) << "there in 0.33 s";

    // A stop at segment 5 still moves lastRoadIndex back from 12 to 5, because the money factor
    // follows the latest stop. The saved best, the event count and the sign's text stay as they
    // were.
    course->RegisterHighScore(Segment(5));
    EXPECT_EQ(course->lastRoadIndex, 5) << "the factor is the last segment's";
    EXPECT_EQ(Prefs::GetInt("HighScoreIndex"), 12);
    EXPECT_EQ(EventsNamed("player_crossed_high_score"), 1);
    EXPECT_EQ(SignText(), "<size=13>YOUR BEST</size>\n121m");
}

TEST_F(BreakableLevelEndTest, ReachingTheLastSegmentLaunchesTheRocketAndStartsTheBestOverOnTheCompletedCourse) {
    // Reaching segment 43 does two things to the saved state: it marks the course as completed and
    // puts the best index back to 0.
    course->RegisterHighScore(Segment(43));
    EXPECT_TRUE(course->levelEndCompleted);
    EXPECT_EQ(Prefs::GetInt("LevelEndCompleted"), 1);
    EXPECT_EQ(Prefs::GetInt("HighScoreIndex"), 0);
    // Three seconds of frames, plus two because the cast drops any fraction of a frame.
    Frames(static_cast<int>(3.0f / kDt) + 2, kDt);
    EXPECT_FLOAT_EQ(course->rocketTransform->position().y, 50.0f);

    course->Init(); // the next level's course
    EXPECT_FLOAT_EQ(SignZ(), Segment(0).position().z + 10.0f);
    // Once the course is completed, its length of 431 is added to the distance: segment 0 shows
    // 431 + 1 = 432 and segment 43 shows 431 + 431 = 862.
    EXPECT_EQ(SignText(), "<size=13>YOUR BEST</size>\n432m");
    EXPECT_EQ(course->DistanceText(43), "<size=13>YOUR BEST</size>\n862m");
}

TEST_F(BreakableLevelEndTest, ASegmentOffTheCourseIsIgnored) {
    // This object is not among the course's endRoads, so no index can be found for it and neither
    // lastRoadIndex nor the records may change.
    GameObject& stray = SceneManager::activeScene()->CreateGameObject("Stray");
    course->RegisterHighScore(stray.transform());
    EXPECT_EQ(course->lastRoadIndex, 0);
    EXPECT_EQ(EventsNamed("player_crossed_high_score"), 0);
}

TEST_F(BreakableLevelEndTest, RunningIntoABlockRegistersItsSegmentAndSetsTheMoneyFactor) {
    Fill(40);
    gm->StartLevel();
    // The finish is crossed before the block is touched, the same order as in a real run.
    finish->Interract(runner->player->transform());
    BreakableObstacle& block = FirstIn<BreakableObstacle>(9);
    block.Interract(runner->player->transform());
    EXPECT_EQ(course->lastRoadIndex, 9);
    EXPECT_EQ(Prefs::GetInt("HighScoreIndex"), 9);
    // The factor is half the segment's multiplier, so a multiplier of 3 pays 1.5 times.
    EXPECT_FLOAT_EQ(CurrencyManager::Instance()->multiplierAmount, 0.5f * static_cast<float>(BreakableCourseTemplate::MultiplierOf(9)));
}

TEST_F(BreakableLevelEndTest, EachBlockCarriesItsSegmentsHealthAndPaysTheMoneyGroupAtItsPlace) {
    for (int index : {0, BreakableCourseTemplate::kSafeEvery - 1, 9, BreakableLevelEnd::kLastRoadIndex}) {
        const EndRoad& road = *Segment(index).gameObject().GetComponent<EndRoad>();
        const Transform& blocks = *road.breakableObstaclesTransform;
        const Transform& money = *road.moneyTransform;
        // Blocks and money groups are paired by child index, so the counts must agree before
        // GetChild(b) is used on both.
        ASSERT_EQ(blocks.childCount(), money.childCount()) << "segment " << index;
        for (size_t b = 0; b < blocks.childCount(); ++b) {
            const Breakable& block = *blocks.GetChild(b).GetComponent<Breakable>();
            const Transform& group = money.GetChild(b);
            ASSERT_EQ(block.breakeRewards.size(), group.childCount()) << "segment " << index << " block " << b;
            // Addresses are compared, not contents: a block's reward must be the very object in
            // the money group at its place, in the same order.
            for (size_t r = 0; r < group.childCount(); ++r)
                EXPECT_EQ(block.breakeRewards[r].Get(), &group.GetChild(r)) << "segment " << index << " block " << b;
        }
        for (const Ref<Breakable>& block : road.secondRowObstacles) {
            EXPECT_EQ(block->health, road.secondBreakableHealth) << "segment " << index;
            EXPECT_EQ(block->healthText->text(), Extentions::ToStringShortenedNumber(road.secondBreakableHealth))
                << "segment " << index;
        }
    }
    // The checks in the loop compare blocks with their own road; this one ties the road's value to
    // the course template.
    EXPECT_EQ(Segment(9).gameObject().GetComponent<EndRoad>()->secondBreakableHealth, BreakableCourseTemplate::HealthOf(9));
}

// Each segment broken into overwrites the factor with its own multiplier and flashes its road.
TEST_F(BreakableLevelEndTest, TheLastSegmentBrokenIntoSetsTheMoneyFactorAndItsRoadFlashesBack) {
    struct Case {
        int multiplier;
        float factor;
    };
    EndRoad& road = *Segment(3).gameObject().GetComponent<EndRoad>();
    Frame(kDt); // its first frame reads the resting colour
    const Color rest = road._current;
    // The flash starts from white, so a road that rested at white would make the colour checks
    // below prove nothing.
    ASSERT_NE(rest, Colors::white);
    // The factor 3 comes before 2 on purpose: falling from 1.5 to 1.0 shows that each call
    // replaces the value, where a running maximum or a sum would give something else.
    for (const Case& c : {Case{3, 1.5f}, Case{2, 1.0f}, Case{4, 2.0f}, Case{6, 3.0f}}) {
        road.multiplier = c.multiplier;
        road.RegisterMultiplier();
        EXPECT_FLOAT_EQ(CurrencyManager::Instance()->multiplierAmount, c.factor) << "x" << c.multiplier;
    }
    Frame(kDt);
    EXPECT_GT(road.block->material().color.r, 0.9f) << "white at first";
    // Runs past the whole flash time, with two spare frames for the fraction lost in the cast, so
    // the colour is read after the fade has ended.
    Frames(static_cast<int>(EndRoad::kFlashTime / kDt) + 2, kDt);
    const Color back = road.block->material().color;
    EXPECT_NEAR(back.r, rest.r, 1e-5f);
    EXPECT_NEAR(back.g, rest.g, 1e-5f);
    EXPECT_NEAR(back.b, rest.b, 1e-5f);
}

TEST_F(BreakableLevelEndTest, ASegmentBindsMoneyGroupsOnlyToTheBlocksThatHaveOneAndSetsTheSecondRowHealth) {
    Scene& s = *SceneManager::activeScene();
    GameObject& segment = s.CreateGameObject("Segment");
    EndRoad& road = segment.AddComponent<EndRoad>();
    // The segment is put together by hand with two blocks but one money group, a mismatch the
    // course's own segments checked above do not have.
    road.breakableObstaclesTransform = s.CreateGameObject("Blocks", &segment.transform()).transform();
    road.moneyTransform = s.CreateGameObject("Money", &segment.transform()).transform();
    std::vector<BreakableObstacle*> blocks;
    for (int b = 0; b < 2; ++b) {
        GameObject& o = s.CreateGameObject("Block", road.breakableObstaclesTransform.Get());
        blocks.push_back(&o.AddComponent<BreakableObstacle>());
        blocks.back()->healthText = o.AddComponent<TextLabel3D>();
        road.secondRowObstacles.emplace_back(*blocks.back());
    }
    GameObject& group = s.CreateGameObject("Group", road.moneyTransform.Get());
    for (int r = 0; r < 3; ++r) s.CreateGameObject("Coin", &group.transform());
    GameObject& own = s.CreateGameObject("Own");
    // Gives the second block a reward beforehand, so that binding can be seen to leave it alone
    // and not clear it.
    blocks[1]->breakeRewards.emplace_back(own.transform());

    road.InitializeMoneyObjectsForObstacles();
    // The health must be set before InitBreakables, which passes it to the second-row blocks and
    // their labels. 1500 appears on the label as "1.5K".
    road.secondBreakableHealth = 1500;
    road.InitBreakables();

    ASSERT_EQ(blocks[0]->breakeRewards.size(), 3u);
    EXPECT_EQ(blocks[0]->breakeRewards[2].Get(), &group.transform().GetChild(2));
    ASSERT_EQ(blocks[1]->breakeRewards.size(), 1u) << "no group of its own: its rewards stay";
    EXPECT_EQ(blocks[1]->breakeRewards[0].Get(), &own.transform());
    for (const BreakableObstacle* block : blocks) {
        EXPECT_EQ(block->health, 1500);
        EXPECT_EQ(block->healthText->text(), "1.5K");
    }
}

TEST_F(BreakableLevelEndTest, OnlyAHeavySkinCaseRegistersItsSegment) {
    struct Case {
        int damage;
        int registered;
    };
    // The limit lies between these two: a case with 50 damage leaves the course alone, one with 51
    // registers segment 4.
    const Case cases[] = {{50, 0}, {51, 4}};
    Fill(60);
    for (const Case& c : cases) {
        // Reset for each case, so that 0 means nothing was registered. The case is placed in
        // segment 4 because segment 0 would look the same as no registration.
        course->lastRoadIndex = 0;
        GameObject& o = SceneManager::activeScene()->Instantiate(BreakableTemplates::SkinCase(), &Segment(4));
        SkinCase& skinCase = *o.GetComponent<SkinCase>();
        skinCase.damage = c.damage;
        skinCase.Interract(runner->player->transform());
        EXPECT_EQ(course->lastRoadIndex, c.registered) << "damage " << c.damage;
    }
}

TEST_F(BreakableLevelEndTest, TheLevelCompletedReportCountsTheBlocksReachedOnlyWithTheCourseShown) {
    struct Case {
        FinishType type;
        int reports;
    };
    for (const Case& c : {Case{FinishType::Breakable, 1}, Case{FinishType::Cross, 0}}) {
        // Both cases share one analytics object, so the records of the first must not be counted
        // in the second.
        analytics->records.clear();
        finish->finishType = c.type;
        finish->Init();
        // Set after Init, just before the level is won. The report gives a count and not an index,
        // so 17 becomes 18 blocks reached.
        course->lastRoadIndex = 17;
        Fill(3);
        gm->SuccessLevel(0.0f);
        int reports = 0;
        for (const ServiceRecord& r : analytics->records) {
            if (r.kind != "level_completed") continue;
            ++reports;
            EXPECT_EQ(std::get<std::int64_t>(*r.params.Find("level_end_blocks_no")), 18);
            EXPECT_EQ(std::get<std::int64_t>(*r.params.Find("collected_stickmen_count")), gun->stickmenCount());
        }
        EXPECT_EQ(reports, c.reports) << static_cast<int>(c.type);
    }
}

TEST_F(BreakableLevelEndTest, TheGunThrowsItsStickmenAtTheWallInsteadOfShooting) {
    Fill(5);
    BreakbableWall& wall = FirstIn<BreakbableWall>(43);
    const int health = wall.health;
    // Stops the runner so that it does not carry the rig away from the spot chosen below.
    runner->Disable();
    Transform& rig = runner->transform();
    const Vec3 target = wall.transform().position();
    // The firing point sits to one side of the rig. Subtracting that offset lines up the muzzle,
    // not the rig, with the wall: with an offset of 0.3 the rig goes to target.x - 0.3.
    const float muzzleX = gun->_firingPoint->position().x - rig.position().x;
    rig.SetPosition({target.x - muzzleX, 0.0f, target.z - 5.0f});
    Frames(40, kDt);
    // Guards the next check, which would hold trivially if no stickman had been thrown.
    ASSERT_LT(gun->stickmenCount(), 5) << "a stickman is the projectile";
    // Each thrown stickman takes one point of health: with 3 of the 5 left, the wall has lost 2.
    EXPECT_EQ(wall.health, health - (5 - gun->stickmenCount()));
}

// A run that loses its last stickman in the course ends as a won level.
TEST_F(BreakableLevelEndTest, LosingEveryStickmanInTheCourseWinsTheLevel) {
    // Turns the revive off, so losing the last stickman is expected to end the level within the
    // same call.
    SetRemoteConfig(R"({"level_end_revive": false})");
    Fill(4);
    gm->StartLevel();
    finish->Interract(runner->player->transform());
    ASSERT_EQ(gm->gameState, GameState::LevelEnd);
    // Asks for more than the four stickmen held, which must empty the gun and not fail.
    gun->LooseStickmen(10);
    EXPECT_EQ(gm->gameState, GameState::Success);
}

} // namespace
} // namespace sf::game::test
