// The four upgrades: their price tables, paying, the video in place of a price the player cannot
// meet, the rewarded grants, the top of the table and the first levels that hide them.

#include "game/economy/IncrementalManager.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/game/ui/LevelPanelsFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace sf::game::test {
namespace {

// The first table follows 3k² + 3k + 5 from k = 0: k = 1 gives 11 and k = 3 gives 41. The sizes
// set the top level that the later tests rely on, 249 for the 250 entries and 99 for the 100.
TEST(IncrementalPrices, TablesStartAsTheirFormulasGiveAndTruncateTheMultiplier) {
    EXPECT_EQ(IncrementalManager::QuadraticPrices(1.0f).size(), 250u);
    EXPECT_EQ(IncrementalManager::StickmanPrices(1.0f).size(), 100u);
    const std::vector<int> quadratic = IncrementalManager::QuadraticPrices(1.0f);
    EXPECT_EQ(std::vector<int>(quadratic.begin(), quadratic.begin() + 6),
              (std::vector<int>{5, 11, 23, 41, 65, 95}));
    const std::vector<int> stickman = IncrementalManager::StickmanPrices(1.0f);
    EXPECT_EQ(std::vector<int>(stickman.begin(), stickman.begin() + 8),
              (std::vector<int>{50, 131, 311, 649, 1233, 2193, 3711, 6044}));
    EXPECT_EQ(IncrementalManager::QuadraticPrices(1.5f)[1], 16) << "16.5 truncated";
    EXPECT_EQ(IncrementalManager::StickmanPrices(0.5f)[1], 65) << "65.5 truncated";
    // An int overflow would show as a price lower than the one before, so strict growth across the
    // whole table rules it out. ASSERT stops at the first bad entry instead of reporting the rest.
    for (size_t k = 1; k < stickman.size(); ++k)
        ASSERT_GT(stickman[k], stickman[k - 1]) << "the table grows and never wraps, at " << k;
}

class IncrementalManagerTest : public LevelPanelsTest {
protected:
    // Dereferences the instance without a check, so it may only be called once Load has built the
    // scene.
    static IncrementalManager& Upgrades() { return *IncrementalManager::Instance(); }
    static std::string PriceText(IncrementalKind kind) {
        // The buttons are found by the number of the kind, so their order must match
        // IncrementalKind: Income is entry 1, which is also used directly further down.
        return Upgrades().buttons[static_cast<size_t>(kind)].priceText->text();
    }
    static std::string LevelText(IncrementalKind kind) {
        return Upgrades().buttons[static_cast<size_t>(kind)].levelText->text();
    }
};

TEST_F(IncrementalManagerTest, BuyingPaysTheLevelsPriceStoresTheLevelAndRecordsTheTransaction) {
    Load(7, 100);
    int raised = 0;
    GameManager::Instance()->OnIncomeUpgraded.Subscribe([&raised] { ++raised; });
    EXPECT_EQ(PriceText(IncrementalKind::Income), "$5");
    // The second incremental is Income, and false means it is not a free grant, so the price has
    // to be paid.
    Upgrades().UpgradeSecondIncremental(false);
    EXPECT_EQ(Money().GetCurrencyCount(), 95);
    // Stored levels count from 0 and shown ones from 1: after one purchase Prefs holds 1, the
    // label says LVL 2, and the next price is entry 1 of the table, 11.
    EXPECT_EQ(Prefs::GetInt("IncomeIncrementalLevel", 0), 1);
    EXPECT_EQ(LevelText(IncrementalKind::Income), "LVL 2");
    EXPECT_EQ(PriceText(IncrementalKind::Income), "$11");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(EventCount("income_upgraded"), 1);
    // Searches by kind because the purchase also records income_upgraded, so the payment's place
    // in the list is not taken for granted.
    const auto payment = std::find_if(analytics->records.begin(), analytics->records.end(),
                                      [](const ServiceRecord& r) { return r.kind == "transaction"; });
    ASSERT_NE(payment, analytics->records.end());
}

TEST_F(IncrementalManagerTest, AnUnaffordablePriceBecomesAVideoAndDamageComesBackWhenMoneyArrives) {
    // Must be stored before Load, which reads the levels. Entry 3 of the quadratic table is 41,
    // one more than the 40 loaded below.
    Prefs::SetInt("EndDamageIncrementalLevel", 3); // its price: 41
    Load(7, 40);
    EXPECT_TRUE(Upgrades().isRewardedAd(IncrementalKind::Damage));
    EXPECT_EQ(PriceText(IncrementalKind::Damage), "FREE!");
    EXPECT_TRUE(Upgrades().isRewardedAd(IncrementalKind::Stickman)) << "50 against 40";
    // Brings the balance to 50, enough for the 41 of Damage and exactly the 50 of Stickman.
    // Stickman staying a video is therefore the rule for that kind, not a lack of money.
    Money().AddCurrencyCount(10);
    Upgrades().HandleAffordability();
    EXPECT_FALSE(Upgrades().isRewardedAd(IncrementalKind::Damage));
    EXPECT_EQ(PriceText(IncrementalKind::Damage), "$41");
    EXPECT_TRUE(Upgrades().isRewardedAd(IncrementalKind::Stickman))
        << "the first two stay videos until the scene ends";
    EXPECT_EQ(PriceText(IncrementalKind::Stickman), "FREE!");
}

TEST_F(IncrementalManagerTest, AWatchedVideoGrantsItsLevelsForFreeAndAMissingOneOnlySaysSo) {
    SetRemoteConfig(R"({"rewarded_range_offer": 3})");
    Load(7, 0);
    // With an offer of 3 levels the button names the number of levels instead of showing FREE!.
    ASSERT_EQ(PriceText(IncrementalKind::Range), "+3 LVL");
    int raised = 0;
    GameManager::Instance()->OnRangeUpgraded.Subscribe([&raised] { ++raised; });
    // Asked for as a purchase, but with a balance of 0 it plays a video instead. Nothing is
    // granted until Answer delivers the result.
    Upgrades().UpgradeFourthIncremental(false);
    ASSERT_EQ(video.played, 1);
    Answer(QMRewardedAdResult::Finished);
    // One finished video takes the stored level from 0 to 3, while the upgrade event is raised
    // once for the whole grant, not once per level.
    EXPECT_EQ(Prefs::GetInt("EndRangeIncrementalLevel", 0), 3);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Money().GetCurrencyCount(), 0) << "nothing paid";
    EXPECT_EQ(EventCount("rewarded_video_button_range_incremental_tapped"), 1);
    EXPECT_EQ(EventCount("rewarded_video_button_range_incremental_finished_watching"), 1);

    std::string notice;
    // Assigning the view to a std::string copies the characters, so the notice can still be read
    // after the callback has returned.
    Upgrades().OnNotice.Subscribe([&notice](std::string_view text) { notice = text; });
    Upgrades().UpgradeFirstIncremental(false); // the only video is still being shown
    EXPECT_EQ(notice, "Ad not ready.");
    EXPECT_EQ(Prefs::GetInt("StickmanIncrementalLevel", 0), 0);
}

struct UpgradeVideoCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores, as GoogleTest requires.
    const char* label;
    IncrementalKind kind;
    QMRewardedAdResult result;
    const char* tapped;
    const char* answered;
};

class IncrementalVideoEventsTest : public IncrementalManagerTest,
                                   public ::testing::WithParamInterface<UpgradeVideoCase> {};

// Only the damage upgrade's answers drop the "incremental" of its tapped name.
TEST_P(IncrementalVideoEventsTest, AnUpgradesVideoSendsItsTappedEventAndOneAnswer) {
    const UpgradeVideoCase& c = GetParam();
    Load(7, 0);
    // Checked first because without a video on offer the call below would be an ordinary purchase,
    // and there would be no events to compare.
    ASSERT_TRUE(Upgrades().isRewardedAd(c.kind));
    Upgrades().Upgrade(c.kind, false);
    Answer(c.result);
    // Collects the video events in the order they were sent. Comparing the whole list also fails
    // on a second answer, a missing tap or a swapped order, which looking up each name alone would
    // miss.
    std::vector<std::string> videoEvents;
    for (const ServiceRecord& r : analytics->records)
        if (r.name.starts_with("rewarded_video_button_")) {
            videoEvents.push_back(r.name);
            EXPECT_TRUE(r.params.empty()) << r.name;
        }
    EXPECT_EQ(videoEvents, (std::vector<std::string>{c.tapped, c.answered}));
}

// Each kind has at least one row with a finished video, except Income, which is skipped. Skipped
// and Failed both end in failed_watching.
INSTANTIATE_TEST_SUITE_P(
    Kinds, IncrementalVideoEventsTest,
    ::testing::Values(
        UpgradeVideoCase{"StickmanWatched", IncrementalKind::Stickman, QMRewardedAdResult::Finished,
                         "rewarded_video_button_stickman_incremental_tapped",
                         "rewarded_video_button_stickman_incremental_finished_watching"},
        UpgradeVideoCase{"IncomeSkipped", IncrementalKind::Income, QMRewardedAdResult::Skipped,
                         "rewarded_video_button_income_incremental_tapped",
                         "rewarded_video_button_income_incremental_failed_watching"},
        UpgradeVideoCase{"DamageWatched", IncrementalKind::Damage, QMRewardedAdResult::Finished,
                         "rewarded_video_button_damage_incremental_tapped", "rewarded_video_button_damage_finished_watching"},
        UpgradeVideoCase{"DamageFailed", IncrementalKind::Damage, QMRewardedAdResult::Failed,
                         "rewarded_video_button_damage_incremental_tapped", "rewarded_video_button_damage_failed_watching"},
        UpgradeVideoCase{"RangeWatched", IncrementalKind::Range, QMRewardedAdResult::Finished,
                         "rewarded_video_button_range_incremental_tapped",
                         "rewarded_video_button_range_incremental_finished_watching"},
        UpgradeVideoCase{"RangeSkipped", IncrementalKind::Range, QMRewardedAdResult::Skipped,
                         "rewarded_video_button_range_incremental_tapped",
                         "rewarded_video_button_range_incremental_failed_watching"}),
    [](const auto& tested) { return std::string(tested.param.label); });

TEST_F(IncrementalManagerTest, TheTopOfTheTableIsMaxAndCannotBeBoughtOrPassed) {
    // 249 is the last of the 250 Income entries, so that upgrade is already full; 98 leaves
    // Stickman one level short of its last entry, 99.
    Prefs::SetInt("IncomeIncrementalLevel", 249);
    Prefs::SetInt("StickmanIncrementalLevel", 98);
    // A balance this large makes sure that a refusal comes from the end of the table and not from
    // the price.
    Load(7, 1'000'000'000);
    EXPECT_EQ(PriceText(IncrementalKind::Income), "MAX");
    EXPECT_FALSE(Upgrades().buttons[1].button->interactable);
    // Calls the method directly, past the disabled button, so the limit has to hold in the upgrade
    // itself.
    Upgrades().UpgradeSecondIncremental(false);
    EXPECT_EQ(Prefs::GetInt("IncomeIncrementalLevel", 0), 249);
    // true grants the level for free. The first call goes from 98 to 99, and the second has
    // nowhere to go and leaves 99 stored.
    Upgrades().UpgradeFirstIncremental(true);
    Upgrades().UpgradeFirstIncremental(true); // a free grant past the end stays at the end
    EXPECT_EQ(Prefs::GetInt("StickmanIncrementalLevel", 0), 99);
    EXPECT_EQ(PriceText(IncrementalKind::Stickman), "MAX");
}

// A store written by hand: every reader of an upgrade level gets it held to 0..kMostLevel.
TEST_F(IncrementalManagerTest, AStoredLevelOutsideAnyTableIsHeldToTheRangeOfALevel) {
    // Used as an index, either number would read outside the price table. The high one is brought
    // down to kMostLevel and the negative one up to 0.
    Prefs::SetInt("EndDamageIncrementalLevel", 2'000'000'000);
    Prefs::SetInt("IncomeIncrementalLevel", -7);
    Load(7, 100);
    EXPECT_EQ(Upgrades().level(IncrementalKind::Damage), IncrementalManager::kMostLevel);
    EXPECT_EQ(Upgrades().level(IncrementalKind::Income), 0);
    // The static reader needs no manager, so it has to apply the same limit for itself; otherwise
    // two readers of one stored level could disagree.
    EXPECT_EQ(IncrementalManager::StoredLevel("EndDamageIncrementalLevel"), IncrementalManager::kMostLevel);
    EXPECT_EQ(PriceText(IncrementalKind::Damage), "MAX");
}

TEST_F(IncrementalManagerTest, TheUpgradesAreHiddenOnTheFirstLevels) {
    struct Case {
        int level;
        bool skipToShotgun;
        bool shown;
    };
    // The rows sit on both sides of each boundary: normally the upgrades appear from level 2, and
    // with skip_to_shotgun only from level 6.
    const Case cases[] = {{1, false, false}, {2, false, true}, {5, true, false}, {6, true, true}};
    for (const Case& c : cases) {
        SetRemoteConfig(c.skipToShotgun ? R"({"skip_to_shotgun": true})" : R"({"skip_to_shotgun": false})");
        Load(c.level);
        // Hiding is done by scale and not by the active flag, so a scale of 1 is what counts as
        // shown.
        EXPECT_EQ(Upgrades().upgradeGroup->localScale().x == 1.0f, c.shown) << "level " << c.level;
        SceneManager::Reset();
    }
}

} // namespace
} // namespace sf::game::test
