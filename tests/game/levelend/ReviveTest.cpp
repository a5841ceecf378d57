/*
 * Plays the offer that opens when the gun runs empty, from the loss of the stickmen to the outcome
 * of the level. The panel counts down while the test decides when a video is answered: a watched
 * one refills the gun and lets the runner go on, another result lets the count continue. A count
 * that runs out fails the level, or wins it if the runner had already entered the course. The ad
 * manager is a shared instance, so the fixture resets it before and after a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/levelend/BreakableLevelEnd.h"
#include "game/levelend/ReviveManager.h"
#include "game/player/Player.h"
#include "game/services/AdManager.h"
#include "game/ui/RevivePanel.h"
#include "tests/game/levelend/LevelEndFixture.h"

namespace sf::game::test {
namespace {

// Answers a video only when the test says so.
class ScriptedVideo final : public RewardedVideoPlayer {
public:
    // Playing does nothing by itself, so the video stays open until Answer is called, and a test
    // can run as many frames as it likes in between.
    void Play(float) override {}
    static void Answer(QMRewardedAdResult result) { QMAdvertisementManager::Instance().Finish(result); }
};

// The level-end scene with the revive offer, a runner that can be protected and a video network
// that always has a video.
class ReviveTest : public LevelEndTest {
protected:
    // Differs from the 3 stickmen that LoseEverything puts in, so a refill to the full count can
    // be told from getting the lost ones back.
    static constexpr int kFullGun = 6;

    void SetUp() override {
        LevelEndTest::SetUp();
        // Clears what an earlier test may have left in the shared instance. The configuration, the
        // player and the app key are then in place before the AdManager component exists and the
        // first frame loads a video.
        QMAdvertisementManager::Instance().Reset();
        QMAdvertisementManager::Instance().Configure({1.0f, 0.0f, 5.0f, 7});
        QMAdvertisementManager::Instance().SetPlayer(&video);
        ServiceSettings::Get().Set("ad_app_key", "0a1b2c3d4");
        Scene& s = *SceneManager::activeScene();
        s.CreateGameObject("Ads").AddComponent<AdManager>();
        s.CreateGameObject("Revive").AddComponent<ReviveManager>();
        panel = &RevivePanel::Create(ui::UiFactory::CreateCanvas(s, "Canvas"));
        Player& character = runner->player->gameObject().AddComponent<Player>();
        // Protection after a revival shows as this collider being switched off, which is what
        // Protected() reads, so the character needs one.
        character.contactVolume = runner->player->gameObject().AddComponent<CapsuleCollider>();
        GunManager* guns = GunManager::Instance();
        // A revival fills the gun up to this count with stickmen made from the prefab below. The
        // gun has more slots than that, so all of them fit.
        guns->maxCollectableStickmanCount = kFullGun;
        guns->collectableStickmanObject = LevelGenerator::Instance()->_collectableStickmanPrefab;
        Frame(kDt); // the video loads
        ASSERT_TRUE(QMAdvertisementManager::Instance().isRewardedVideoAvailable());
    }
    void TearDown() override {
        LevelEndTest::TearDown();
        // The manager was given a pointer to this fixture's video member, so it is reset here,
        // while that member still exists.
        QMAdvertisementManager::Instance().Reset();
    }

    // Empties the gun while playing (or in the course); the offer opens.
    void LoseEverything(bool inTheCourse = false) {
        Fill(3);
        gm->StartLevel();
        if (inTheCourse) finish->Interract(runner->player->transform());
        // Asks for more than the 3 stickmen inside, which empties the gun. The level must be
        // playing by then, and entering the finish first is what turns the later outcome from Fail
        // into Success.
        gun->LooseStickmen(10);
    }
    std::string Countdown() const { return panel->countdownText->text(); }
    float Alpha() const { return panel->canvasGroup->alpha; }
    bool Protected() const { return !Player::Instance()->contactVolume->enabled(); }
    int EventsNamed(const std::string& name) const {
        int n = 0;
        for (const ServiceRecord& r : analytics->records) n += r.name == name ? 1 : 0;
        return n;
    }
    // Counts the level's failures from the moment of the call.
    void CountFailures() {
        gm->OnLevelFailed.Subscribe([this](int) { ++failures; });
    }
    // Adding 0.5 rounds to the nearest whole frame, where a plain cast could lose one to float
    // rounding: 0.25 s is 15 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f), kDt); }

    RevivePanel* panel = nullptr;
    ScriptedVideo video;
    int failures = 0;
};

TEST_F(ReviveTest, TheCountdownShowsFiveToZeroThenTheLevelFails) {
    LoseEverything();
    EXPECT_TRUE(panel->isCounting());
    EXPECT_FALSE(gun->isArmed) << "the gun rests while the offer shows";
    EXPECT_FALSE(runner->enabled());
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(panel->canvasGroup->blocksRaycasts);
    struct Step {
        float after;
        const char* shown;
    };
    // With the 0.25 s above, the samples fall at 0.75, 1.75, 2.75, 3.75 and 4.75 s after the loss,
    // away from the moments when the number changes.
    for (const Step& step : {Step{0.5f, "5"}, Step{1.0f, "4"}, Step{1.0f, "3"}, Step{1.0f, "2"}, Step{1.0f, "1"}}) {
        Seconds(step.after);
        EXPECT_EQ(Countdown(), step.shown);
        EXPECT_EQ(gm->gameState, GameState::Playing);
    }
    EXPECT_GT(panel->fillerImage->fillAmount, 0.0f);
    // This is 5.35 s after the loss. The level has failed and the panel no longer blocks clicks,
    // while its fade-out is checked only 0.3 s later.
    Seconds(0.6f);
    EXPECT_EQ(Countdown(), "0");
    EXPECT_EQ(gm->gameState, GameState::Fail);
    EXPECT_FLOAT_EQ(panel->fillerImage->fillAmount, 0.0f);
    EXPECT_FALSE(panel->canvasGroup->blocksRaycasts);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(ReviveTest, AWatchedVideoRevivesWithAFullGunAndTwoSecondsWithoutCollisions) {
    LoseEverything();
    Seconds(2.0f);
    panel->OpenRewardedVideoRevive();
    ScriptedVideo::Answer(QMRewardedAdResult::Finished);
    Frame(kDt);
    EXPECT_FALSE(panel->isCounting());
    EXPECT_EQ(gm->gameState, GameState::Playing);
    EXPECT_TRUE(gun->isArmed);
    EXPECT_EQ(GunManager::CurrentGun()->stickmenCount(), kFullGun);
    EXPECT_TRUE(runner->enabled());
    EXPECT_FLOAT_EQ(panel->fillerImage->fillAmount, 1.0f);
    EXPECT_TRUE(Protected());
    // Still inside the two seconds of protection; the 0.2 s that follow bring it to 2.1 s, just
    // past the end.
    Seconds(1.9f);
    EXPECT_TRUE(Protected());
    Seconds(0.2f);
    EXPECT_FALSE(Protected());
    // Longer than the time that was left on the count, so a countdown still running would have
    // failed the level by now.
    Seconds(5.0f);
    EXPECT_EQ(gm->gameState, GameState::Playing) << "the countdown was stopped";
    EXPECT_EQ(EventsNamed("rewarded_video_button_revive_tapped"), 1);
    EXPECT_EQ(EventsNamed("rewarded_video_button_revive_finished_watching"), 1);
}

struct UnwatchedCase {
    const char* name;
    // When false, the ad manager is reset before the tap, so no video plays and the result of the
    // case is not used.
    bool available;
    QMRewardedAdResult result;
    const char* event;
    // After a skipped or failed video the button can be pressed again; when there was no video to
    // show it is switched off.
    bool buttonUsable;
};

class ReviveUnwatchedTest : public ReviveTest, public ::testing::WithParamInterface<UnwatchedCase> {};

TEST_P(ReviveUnwatchedTest, AVideoNotWatchedLeavesTheCountdownToEndTheLevel) {
    const UnwatchedCase& c = GetParam();
    LoseEverything();
    Seconds(1.0f);
    if (!c.available) QMAdvertisementManager::Instance().Reset();
    panel->OpenRewardedVideoRevive();
    if (c.available) ScriptedVideo::Answer(c.result);
    Frame(kDt);
    EXPECT_TRUE(panel->isCounting());
    EXPECT_EQ(panel->rewardedButton->interactable, c.buttonUsable);
    EXPECT_EQ(EventsNamed("rewarded_video_button_revive_tapped"), 1);
    if (*c.event) {
        EXPECT_EQ(EventsNamed(c.event), 1);
    }
    // With the second before the tap this makes 5.5 s, enough for the whole count. The answer came
    // without a frame in between, so the video held nothing up.
    Seconds(4.5f);
    EXPECT_EQ(gm->gameState, GameState::Fail);
    EXPECT_EQ(GunManager::CurrentGun()->stickmenCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Video, ReviveUnwatchedTest,
    ::testing::Values(UnwatchedCase{"Unavailable", false, QMRewardedAdResult::Failed, "", false},
                      UnwatchedCase{"Skipped", true, QMRewardedAdResult::Skipped, "rewarded_video_button_revive_failed_watching", true},
                      UnwatchedCase{"Failed", true, QMRewardedAdResult::Failed, "rewarded_video_button_revive_failed_watching", true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ReviveTest, DecliningInTheLastSecondEndsTheLevelOnce) {
    CountFailures();
    LoseEverything();
    // Shortly before the count would end the level by itself. The 2 s after Skip run past that
    // point, so a second failure would show in the counter.
    Seconds(4.6f);
    panel->Skip();
    EXPECT_EQ(gm->gameState, GameState::Fail);
    Seconds(2.0f);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(panel->isCounting());
}

// A video longer than the seconds left must not fail the level under it: the countdown holds.
TEST_F(ReviveTest, TheCountdownHoldsWhileTheVideoPlays) {
    CountFailures();
    LoseEverything();
    Seconds(3.2f);
    ASSERT_EQ(Countdown(), "2");
    panel->OpenRewardedVideoRevive();
    // The video alone lasts longer than the whole countdown, yet the number must still be 2 when
    // the answer comes.
    Seconds(5.6f);
    EXPECT_EQ(gm->gameState, GameState::Playing);
    EXPECT_TRUE(panel->isCounting());
    EXPECT_EQ(Countdown(), "2");
    EXPECT_EQ(failures, 0);
    ScriptedVideo::Answer(QMRewardedAdResult::Finished);
    Frame(kDt);
    EXPECT_EQ(gm->gameState, GameState::Playing);
    EXPECT_TRUE(runner->enabled());
    // About 2 s were left on the count when it was held, so a count that went on after the revival
    // would fail the level within this time.
    Seconds(3.0f);
    EXPECT_EQ(failures, 0);
}

TEST_F(ReviveTest, AVideoThatFailsAfterAHoldCountsOnFromTheSecondItHeld) {
    CountFailures();
    LoseEverything();
    Seconds(3.2f);
    panel->OpenRewardedVideoRevive();
    Seconds(5.0f);
    ScriptedVideo::Answer(QMRewardedAdResult::Failed);
    Frame(kDt);
    EXPECT_TRUE(panel->isCounting());
    EXPECT_EQ(Countdown(), "2");
    // The 5 s of video do not count: 3.2 + 1.7 = 4.9 s leaves the level playing, and another 0.5 s
    // makes 5.4 s, which ends it.
    Seconds(1.7f);
    EXPECT_EQ(gm->gameState, GameState::Playing);
    Seconds(0.5f);
    EXPECT_EQ(gm->gameState, GameState::Fail);
    EXPECT_EQ(failures, 1);
}

TEST_F(ReviveTest, ARevivalInTheCourseMovesTheRunnerBackAndKeepsTheLevelEnd) {
    LoseEverything(true);
    ASSERT_TRUE(panel->isCounting());
    const float z = runner->transform().position().z;
    panel->OpenRewardedVideoRevive();
    ScriptedVideo::Answer(QMRewardedAdResult::Finished);
    Seconds(0.3f);
    EXPECT_EQ(gm->gameState, GameState::LevelEnd);
    // The runner is put back by 20 and then runs on: at speed 10 the expected place is z - 20 +
    // 0.5 = z - 19.5, with 0.5 allowed either way.
    EXPECT_NEAR(runner->transform().position().z, z - 20.0f + runner->movementSpeed * 0.05f, 0.5f);
    // The view goes back to the running camera although the game state stays at LevelEnd.
    EXPECT_EQ(VirtualCamera::FindLive()->gameObject().name(), "Run Camera");
}

TEST_F(ReviveTest, ACountdownRunningOutInTheCourseWinsTheLevel) {
    CountFailures();
    LoseEverything(true);
    // Outlasts the whole count. The only difference from the failing case is that the finish was
    // entered before the gun ran empty.
    Seconds(5.6f);
    EXPECT_EQ(gm->gameState, GameState::Success);
    EXPECT_EQ(failures, 0);
}

struct NoOfferCase {
    const char* name;
    const char* config;
    bool completedCourse;
    GameState outcome;
};

class ReviveNoOfferTest : public ReviveTest, public ::testing::WithParamInterface<NoOfferCase> {};

TEST_P(ReviveNoOfferTest, WithoutAnOfferTheLevelEndsAtOnce) {
    const NoOfferCase& c = GetParam();
    // Set before the gun is emptied, because the offer is decided at that moment: the checks at
    // the end run without a single frame after the loss.
    SetRemoteConfig(c.config);
    Fill(3);
    gm->StartLevel();
    if (c.completedCourse) {
        finish->Init(); // as the game does first: shows, and so builds, the course
        finish->Interract(runner->player->transform());
        BreakableLevelEnd* course = BreakableLevelEnd::Instance();
        // Registering the last road counts as completing the course, and a gun that runs empty
        // after that wins the level without an offer.
        course->RegisterHighScore(*course->endRoads.back());
    }
    gun->LooseStickmen(10);
    EXPECT_FALSE(panel->isCounting());
    EXPECT_EQ(gm->gameState, c.outcome);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Offer, ReviveNoOfferTest,
    ::testing::Values(NoOfferCase{"SwitchedOff", R"({"level_end_revive": false})", false, GameState::Fail},
                      NoOfferCase{"CourseCompleted", "{}", true, GameState::Success}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace sf::game::test
