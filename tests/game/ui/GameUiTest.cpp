/*
 * Runs two overlays inside a loaded scene: the rewarded video, whose end or early close decides
 * which callback fires, and the panel shown when a level's data can't be read. Each fixture
 * registers its own "Game" scene first, then loads it and ends the frame, because the load takes
 * effect there. The tests then press on through the overlay's own methods and read the outcome
 * from callbacks, stored values and the number of scene loads.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SceneController.h"
#include "game/services/AdManager.h"
#include "game/ui/LevelLoadErrorPanel.h"
#include "game/ui/RewardedVideoOverlay.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

class RewardedVideoOverlayTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        QMAdvertisementManager::Instance().Reset();
        QMAdvertisementManager::Instance().Configure({1.0f, 0.0f, 2.0f, 3});
        ServiceSettings::Get().Set("ad_app_key", "abcdef012");
        SceneManager::Register("Game", [](Scene& s) {
            s.CreateGameObject("Ads").AddComponent<AdManager>();
            // Creates an overlay only when none exists, since one from an earlier load is still
            // there after a reload.
            if (!SceneManager::Find<RewardedVideoOverlay>()) RewardedVideoOverlay::Create(s);
        });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        Frame();
        overlay = SceneManager::Find<RewardedVideoOverlay>();
        ASSERT_NE(overlay, nullptr);
    }
    void TearDown() override {
        GameTest::TearDown();
        QMAdvertisementManager::Instance().Reset();
    }
    // Both callbacks write to a local, so the result has to arrive before this returns; the two
    // frames at the end give it time. "none" would mean that neither was called.
    std::string ShowAndRun(int frames, bool closeEarly) {
        std::string outcome = "none";
        AdManager::Instance()->ShowRewarded([&] { outcome = "success"; }, [&] { outcome = "failure"; });
        EXPECT_TRUE(overlay->isShowing());
        Frames(frames);
        if (closeEarly) overlay->Close();
        Frames(2);
        return outcome;
    }
    RewardedVideoOverlay* overlay = nullptr;
};

TEST_F(RewardedVideoOverlayTest, WatchingToTheEndRewardsAndClosingEarlySkips) {
    // After 60 frames the video is still running, so Close counts as a skip; 130 frames take it to
    // its end.
    EXPECT_EQ(ShowAndRun(60, true), "failure");
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_EQ(Prefs::GetInt("WatchedRewardedAds"), 0);
    Frames(2);
    EXPECT_EQ(ShowAndRun(130, false), "success");
    EXPECT_EQ(Prefs::GetInt("WatchedRewardedAds"), 1);
}

TEST_F(RewardedVideoOverlayTest, TheCountdownRunsInRealTimeWhileTheGameIsPaused) {
    // The time scale is global, so it is set back to 1 below for the tests that follow.
    Time::SetTimeScale(0.0f);
    EXPECT_EQ(ShowAndRun(130, false), "success");
    Time::SetTimeScale(1.0f);
}

TEST_F(RewardedVideoOverlayTest, OneOverlayAcrossSceneLoads) {
    SceneManager::LoadScene("Game");
    SceneManager::EndFrame();
    Frame();
    EXPECT_EQ(SceneManager::FindAll<RewardedVideoOverlay>().size(), 1u);
    // Uses the pointer found before the second load, so it also proves that the first overlay is
    // the survivor.
    EXPECT_EQ(ShowAndRun(130, false), "success");
}

class LevelLoadErrorPanelTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Runs at every load: it counts the load and points panel at the newest one, so Retry and
        // Skip below act on the panel of the current scene.
        SceneManager::Register("Game", [this](Scene& s) {
            ++loads;
            s.CreateGameObject("SceneController").AddComponent<SceneController>();
            panel = &LevelLoadErrorPanel::Show(s, "LevelsData/4.json:3:7: syntax error");
        });
        Prefs::SetInt("LevelNo", 4);
        Prefs::SetInt("LevelNoText", 4);
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
    }
    int loads = 0;
    LevelLoadErrorPanel* panel = nullptr;
};

TEST_F(LevelLoadErrorPanelTest, NamesThePlaceAndOffersRetryOrTheNextLevel) {
    const std::vector<ui::Text*> labels = SceneManager::activeScene()->FindAll<ui::Text>();
    std::string shown;
    // Joins all labels, so the test doesn't depend on which one holds which text.
    for (ui::Text* t : labels) shown += t->text() + "\n";
    EXPECT_NE(shown.find("LEVEL COULD NOT LOAD"), std::string::npos) << shown;
    EXPECT_NE(shown.find("LevelsData/4.json:3:7: syntax error"), std::string::npos)
        << "the player can tell the file, line and column: " << shown;
    EXPECT_EQ(SceneManager::activeScene()->FindAll<ui::Button>().size(), 2u);

    // Retry loads the same level again, taking loads from 1 to 2 with LevelNo still 4. Skip then
    // moves LevelNo to 5 and makes the third load.
    panel->Retry();
    SceneManager::EndFrame();
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 4);

    panel->Skip();
    Frames(30);
    EXPECT_EQ(loads, 3);
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 5);
}

} // namespace
} // namespace sf::game::test
