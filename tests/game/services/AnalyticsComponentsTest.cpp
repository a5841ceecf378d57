// The small components between the game and the outside analytics: each trigger gives exactly
// its records, with their parameters in order.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/PelmoraWrapper.h"
#include "game/player/UserTracking.h"
#include "game/services/AppAnalyticsManager.h"
#include "game/services/PelmoraSettings.h"
#include "game/services/QMAdvertisementManager.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

namespace fs = std::filesystem;

// Builds one scene with the game manager, the analytics wrapper, the position tracking and the app
// analytics side by side. Tests raise a game event or show a video, then compare the records that
// come out. Most of them check the exact number of records, so a stray extra one fails as surely
// as a missing one.
class AnalyticsComponentsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        QMAdvertisementManager::Instance().Reset();
        SceneManager::Register("Game", [](Scene& s) {
            GameObject& managers = s.CreateGameObject("Managers");
            managers.AddComponent<GameManager>();
            managers.AddComponent<PelmoraWrapper>();
            // Half a second between samples, which the sampling test relies on for its two samples
            // in 0.75 s.
            managers.AddComponent<UserTracking>().constantDataWriteInterval = 0.5f;
            s.CreateGameObject("AppAnalyticsManager").AddComponent<AppAnalyticsManager>();
        });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        Frame();
        gm = GameManager::Instance();
        // Tests dereference `gm` without a check; failing here keeps their bodies from running.
        ASSERT_TRUE(gm);
    }
    void TearDown() override {
        QMAdvertisementManager::Instance().Reset();
        GameTest::TearDown();
    }
    // Keeps the order of the entries, so comparing the result catches a missing, an extra and a
    // swapped key alike.
    static std::vector<std::string> Keys(const Params& params) {
        std::vector<std::string> keys;
        for (const Params::Entry& e : params.entries()) keys.push_back(e.key);
        return keys;
    }
    // Takes the ad manager through one whole video without running scene frames. The network is
    // configured before init so that the load uses it; with a load time of 0 the first pump makes
    // the video available, and the second follows the showing so that its impression can come
    // through. A failed check inside leaves only this helper, not the test that called it.
    static void ShowAVideo(double revenue) {
        QMAdvertisementManager& sdk = QMAdvertisementManager::Instance();
        AdNetworkSettings network;
        network.loadSeconds = 0.0f;
        network.impressionRevenue = revenue;
        sdk.Configure(network);
        sdk.init("0a1b2c3d4");
        sdk.Pump(0.1f);
        ASSERT_TRUE(sdk.isRewardedVideoAvailable());
        sdk.showRewardedVideo();
        sdk.Pump(0.1f);
    }

    GameManager* gm = nullptr;
};

// One row of the wrapper test: `label` becomes part of the test's name, `trigger` makes the call
// and `kind` is the record expected. A trigger has to pass level 4, because the test body checks
// for that number.
struct LevelCallCase {
    const char* label;
    std::function<void(GameManager&)> trigger;
    const char* kind;
};

// Joins the fixture with the parameter, so every row runs on a freshly built scene with its own
// records.
class PelmoraWrapperTest : public AnalyticsComponentsTest, public ::testing::WithParamInterface<LevelCallCase> {};

TEST_P(PelmoraWrapperTest, ForwardsTheLevelCallWithItsNumberAndNoParameters) {
    GetParam().trigger(*gm);
    // Fatal, because the checks below read the first record; exactly one also rules out a call
    // forwarded twice.
    ASSERT_EQ(analytics->records.size(), 1u);
    EXPECT_EQ(analytics->records[0].kind, GetParam().kind);
    EXPECT_EQ(analytics->records[0].level, 4);
    EXPECT_TRUE(analytics->records[0].params.empty());
}

// The last argument names each test by its label, giving names that end in "/Started" and so on;
// gtest needs these labels to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Calls, PelmoraWrapperTest,
    ::testing::Values(LevelCallCase{"Started", [](GameManager& m) { m.OnLevelStarted.Raise(4); }, "level_started"},
                      LevelCallCase{"Failed", [](GameManager& m) { m.OnLevelFailed.Raise(4); }, "level_failed"},
                      // Success is reported by the game manager itself, with parameters.
                      LevelCallCase{"Completed", [](GameManager&) { PelmoraWrapper::Instance()->PelmoraLevelCompleted(4); },
                                    "level_completed"}),
    [](const auto& tested) { return std::string(tested.param.label); });

TEST_F(AnalyticsComponentsTest, SuccessIsNotForwardedTwiceAndSceneControlsSendPlainEvents) {
    // Raises the event alone, past the game manager's own reporting, so a record here could only
    // come from a component that listens to it.
    gm->OnLevelSuccess.Raise(4);
    EXPECT_TRUE(analytics->records.empty());
    PelmoraWrapper::Instance()->Event("shop_opened_on_level_start");
    ASSERT_EQ(analytics->records.size(), 1u);
    EXPECT_EQ(analytics->records[0].kind, "event");
    EXPECT_EQ(analytics->records[0].name, "shop_opened_on_level_start");
    EXPECT_TRUE(analytics->records[0].params.empty());
}

TEST_F(AnalyticsComponentsTest, AnImpressionWithRevenueIsTwoAppEventsWithTheSixParametersInOrder) {
    ShowAVideo(0.02);
    // One video gives both events, in this order, and both carry the same parameters.
    ASSERT_EQ(appAnalytics->records.size(), 2u);
    EXPECT_EQ(appAnalytics->records[0].name, "ad_impression");
    EXPECT_EQ(appAnalytics->records[1].name, "custom_ad_impression");
    const std::vector<std::string> keys{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"};
    for (const ServiceRecord& r : appAnalytics->records) {
        EXPECT_EQ(Keys(r.params), keys);
        // Compared exactly, so the revenue has to pass through without arithmetic or rounding;
        // std::get also throws if the value was stored as another type.
        EXPECT_EQ(std::get<double>(*r.params.Find("value")), 0.02);
        EXPECT_EQ(std::get<std::string>(*r.params.Find("currency")), "USD");
        EXPECT_EQ(std::get<std::string>(*r.params.Find("ad_platform")), AppAnalyticsManager::kAdPlatform);
    }
}

TEST_F(AnalyticsComponentsTest, AnImpressionWithoutRevenueIsNotReported) {
    ShowAVideo(0.0);
    // ShowAVideo has checked that a video was available, so the empty list comes from the zero
    // revenue and not from a video that never loaded.
    EXPECT_TRUE(appAnalytics->records.empty());
}

TEST_F(AnalyticsComponentsTest, ASecondManagerRemovesItselfSoAnImpressionCountsOnce) {
    SceneManager::LoadScene("Game");
    SceneManager::EndFrame();
    // Gives the second manager time to remove itself; if both still listened, the one video would
    // give four records instead of two.
    Frames(2);
    ShowAVideo(0.02);
    EXPECT_EQ(appAnalytics->records.size(), 2u);
}

TEST_F(AnalyticsComponentsTest, PelmoraSettingsComeFromTheSettingsAndTheSecretStaysOutOfTheRecords) {
    ServiceSettings::Get().Set("pelmora_game_id", "game-1");
    ServiceSettings::Get().Set("pelmora_game_secret", "s3cr3t");
    EXPECT_TRUE(Pelmora::Initialize(PelmoraSettings::Load()));
    // Emptying the settings takes the game id and the secret away, so the same load must now make
    // Initialize return false.
    ServiceSettings::Get().Clear();
    EXPECT_FALSE(Pelmora::Initialize(PelmoraSettings::Load()));
    ASSERT_EQ(analytics->records.size(), 2u);
    EXPECT_EQ(std::get<std::string>(*analytics->records[0].params.Find("game_id")), "game-1");
    // The whole key list is compared, so the secret could not slip into this record under any
    // other key.
    EXPECT_EQ(Keys(analytics->records[0].params), std::vector<std::string>{"game_id"});
}

TEST_F(AnalyticsComponentsTest, PositionsAreSampledFromTheStartUntilTheEndAndWrittenAtQuit) {
    const fs::path folder = fs::path(::testing::TempDir()) / "user_tracking_test";
    // A file left by an earlier run would otherwise be read as this run's result.
    fs::remove_all(folder);
    fs::create_directories(folder);
    ServiceSettings::Get().Set("xposses_folder", folder.string());
    UserTracking* tracking = UserTracking::Instance();
    ASSERT_TRUE(tracking);

    gm->OnLevelStarted.Raise(1);
    Frames(45); // 0.75 s: samples at 0 and 0.5
    gm->OnLevelFinished.Raise();
    // Another second after the finish: at one sample each half second, tracking that had not
    // stopped would hold more than two by now.
    Frames(60);
    EXPECT_EQ(tracking->xPosses.size(), 2u);

    // The quit is what writes the samples, so it has to come before the file is opened; a file
    // that was not written gives no lines and fails the comparison.
    SceneManager::ApplicationQuit();
    std::ifstream file(folder / UserTracking::kFileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    EXPECT_EQ(lines, std::vector<std::string>(2, "0")); // no runner: the position reads 0

    // This subfolder was never created; sending must report the failure by returning false, not
    // create the folder.
    ServiceSettings::Get().Set("xposses_folder", (folder / "missing").string());
    EXPECT_FALSE(tracking->SendPlayerXPosses());
    fs::remove_all(folder);
}

} // namespace
} // namespace sf::game::test
