/*
 * Checks how rewarded videos are counted, reported and answered, with a scripted player in place
 * of a real one. The fixture configures the shared ad manager, loads a scene holding an AdManager
 * and lets the first video load. The tests then mostly go through Watch, which shows a video,
 * answers it and tells which callback ran. What the AdManager did is read back from the saved
 * count and from the analytics and attribution records. Settings have to be in place before the
 * scene loads.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/services/AdManager.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

// Answers every video with the result the test chose, when the test says so.
class ScriptedPlayer final : public RewardedVideoPlayer {
public:
    // Only counts the call; the video stays unanswered until the test calls Answer, which reports
    // through the shared ad manager.
    void Play(float) override { ++played; }
    void Answer(QMRewardedAdResult result) { QMAdvertisementManager::Instance().Finish(result); }
    int played = 0;
};

class AdManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The ad manager is one instance for the whole process, so what an earlier test left is
        // dropped before this test's settings and player go in.
        QMAdvertisementManager::Instance().Reset();
        QMAdvertisementManager::Instance().Configure({1.0f, 0.0f, 5.0f, 7});
        QMAdvertisementManager::Instance().SetPlayer(&player);
        ServiceSettings::Get().Set("ad_app_key", "0a1b2c3d4");
        // Each token is "t" plus its milestone, so "attribution_token_rw_3" holds "trw_3", the
        // name the milestone test expects in the attribution record.
        for (const char* milestone : {"rw_3", "rw_4", "rw_8", "rw_15", "rw_20"})
            ServiceSettings::Get().Set(std::string("attribution_token_") + milestone, std::string("t") + milestone);
        SceneManager::Register("Game", [](Scene& s) { s.CreateGameObject("Ads").AddComponent<AdManager>(); });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        Frame(); // the first load completes
    }
    void TearDown() override {
        GameTest::TearDown();
        QMAdvertisementManager::Instance().Reset();
    }
    // Shows one video and answers it; returns which callback ran.
    std::string Watch(QMRewardedAdResult result) {
        // Both callbacks write to this local by reference, so they must run before Watch returns;
        // "none" is left when neither did.
        std::string ran = "none";
        AdManager::Instance()->ShowRewarded([&] { ran = "success"; }, [&] { ran = "failure"; });
        player.Answer(result);
        // Gives the next video a frame to load, as the first one had in SetUp, so that Watch can
        // be called back to back.
        Frame();
        return ran;
    }
    int EventsNamed(const std::string& name) const {
        int n = 0;
        for (const ServiceRecord& r : analytics->records) n += r.name == name ? 1 : 0;
        return n;
    }
    ScriptedPlayer player;
};

TEST_F(AdManagerTest, ResultsGoToTheRightCallbackAndOnlyFinishedVideosCount) {
    struct Case {
        QMRewardedAdResult result;
        const char* ran;
        int countAfter;
    };
    // The count carries over from case to case: it stays at 1 through the skipped and the failed
    // video and reaches 2 with the second finished one.
    const Case cases[] = {
        {QMRewardedAdResult::Finished, "success", 1},
        {QMRewardedAdResult::Skipped, "failure", 1},
        {QMRewardedAdResult::Failed, "failure", 1},
        {QMRewardedAdResult::Finished, "success", 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Watch(c.result), c.ran);
        EXPECT_EQ(Prefs::GetInt("WatchedRewardedAds"), c.countAfter);
    }
    // All four were played though only two counted, so the count follows the result and not the
    // showing.
    EXPECT_EQ(player.played, 4);
}

TEST_F(AdManagerTest, MilestonesAreReportedOnceAtTheirCounts) {
    // Goes two past the last milestone, so a report repeated after its count was reached would
    // show up as a second event.
    for (int i = 0; i < 22; ++i) Watch(QMRewardedAdResult::Finished);
    EXPECT_EQ(EventsNamed("rw_watched"), 22);
    for (const char* name : {"3_rw_watched", "4_rw_watched", "8_rw_watched", "15_rw_watched", "20_rw_watched"})
        EXPECT_EQ(EventsNamed(name), 1) << name;
    // Fatal, since the lines below index up to the fifth record.
    ASSERT_EQ(attribution->records.size(), 5u);
    EXPECT_EQ(attribution->records[0].name, "trw_3");
    EXPECT_EQ(std::get<std::string>(*attribution->records[0].params.Find("RW")), "3");
    EXPECT_EQ(attribution->records[4].name, "trw_20");
}

TEST_F(AdManagerTest, WatchedVideosCarryTheLevelTheGameHandsIn) {
    Watch(QMRewardedAdResult::Finished);
    AdManager::Instance()->analyticsLevel = [] { return 14; };
    for (int i = 0; i < 2; ++i) Watch(QMRewardedAdResult::Finished);
    std::vector<int> levels;
    for (const ServiceRecord& r : analytics->records)
        if (r.name == "rw_watched" || r.name == "3_rw_watched") levels.push_back(r.level);
    // The first video came before a level was handed in and reads 0; the second gives one record,
    // and the third gives two, because it also reaches the milestone of 3.
    EXPECT_EQ(levels, (std::vector<int>{0, 14, 14, 14}));
}

TEST_F(AdManagerTest, NothingRunsWithoutAVideo) {
    QMAdvertisementManager::Instance().Configure({0.0f, 0.5f, 5.0f, 7});
    Watch(QMRewardedAdResult::Finished); // consumes the loaded one; no fill from now on
    Frames(120);
    EXPECT_FALSE(QMAdvertisementManager::Instance().isRewardedVideoAvailable());
    // Finished is still sent to the ad manager here, but with no video shown it must reach neither
    // callback.
    EXPECT_EQ(Watch(QMRewardedAdResult::Finished), "none");
    EXPECT_EQ(player.played, 1);
}

TEST_F(AdManagerTest, ADuplicateInALaterSceneRemovesItselfAndResultsKeepGoingToTheFirst) {
    AdManager* first = AdManager::Instance();
    SceneManager::LoadScene("Game"); // brings a second AdManager
    SceneManager::EndFrame();
    // The duplicate gets this frame to remove itself before the managers are counted.
    Frame();
    EXPECT_EQ(AdManager::Instance(), first);
    EXPECT_EQ(SceneManager::FindAll<AdManager>().size(), 1u);
    EXPECT_EQ(Watch(QMRewardedAdResult::Finished), "success");
    // A second manager still listening could have counted the same video twice.
    EXPECT_EQ(Prefs::GetInt("WatchedRewardedAds"), 1);
}

TEST_F(AdManagerTest, ABadAppKeyTurnsVideosOff) {
    // SetUp has already loaded the scene with a good key, so the scene and the ad state are
    // dropped before the bad key is set and the scene is built again.
    SceneManager::Reset();
    QMAdvertisementManager::Instance().Reset();
    ServiceSettings::Get().Set("ad_app_key", "not-a-key");
    SceneManager::Register("Game", [](Scene& s) { s.CreateGameObject("Ads").AddComponent<AdManager>(); });
    SceneManager::LoadScene("Game");
    SceneManager::EndFrame();
    // With a good key one frame was enough for the first load, so a video still absent after ten
    // is not merely late.
    Frames(10);
    EXPECT_FALSE(QMAdvertisementManager::Instance().isRewardedVideoAvailable());
}

} // namespace
} // namespace sf::game::test
