// The offers: which one a level index brings, what declining costs (nothing), what each reward
// changes where the game reads it, the skin offer's choice and the pop-up layer's touches.

#include "engine/ui/CanvasGroup.h"
#include "game/ui/DamageDangeBundlePopUp.h"
#include "game/ui/MonyeMulplierBonusPopup.h"
#include "game/ui/PopUpManager.h"
#include "tests/game/ui/OffersFixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace sf::game::test {
namespace {

// [Level-start decision]

struct LevelCase {
    // Printed as L on a failure, with the analytics level as N. Most rows keep N at L + 1, but the
    // two are separate inputs and some rows break that on purpose.
    int levelIndex;
    int analyticsLevel;
    bool skip;
    int shown; // stored "ShownLevelPopups"
    bool bonus;
    std::optional<PopUpType> type;
    // Compared just for bonus level rows; the other rows carry an unused 0.
    int popUpIndex;
    // True together with an empty type: nothing is shown, yet the first bonus offer counts as
    // seen.
    bool skipsFirstBonusOffer;
};

constexpr auto kLucky = PopUpType::LuckySpin;
constexpr auto kBonus = PopUpType::BonusLevel;

TEST(PopUpManagerChoice, WhichOfferALevelIndexBrings) {
    // Without the skip, the bonus rows have odd L = 2s + 3, where s is the stored count, and they
    // bring offer number s. L = 7 with s = 2 fits and brings offer 2; L = 5 with s = 3 is still
    // short of 9 and gets the wheel.
    const LevelCase cases[] = {
        // The first analytics level never shows one, whatever the index.
        {3, 1, false, 0, false, std::nullopt, 0, false},
        {6, 0, false, 0, false, std::nullopt, 0, false},
        // Without the shotgun skip, from L = 1, with the stored count growing as bonus offers show.
        {1, 2, false, 0, false, kLucky, 0, false},
        {2, 3, false, 0, false, PopUpType::MultiplyBy2, 0, false},
        {3, 4, false, 0, false, kBonus, 0, false},
        {4, 5, false, 1, false, PopUpType::Laser, 0, false},
        {5, 6, false, 1, false, kBonus, 1, false},
        {6, 7, false, 2, false, kLucky, 0, false},
        {7, 8, false, 2, false, kBonus, 2, false},
        {8, 9, false, 3, false, PopUpType::MultiplyBy2, 0, false},
        {9, 10, false, 3, false, kBonus, 3, false},
        {10, 11, false, 4, false, PopUpType::MoneyStart, 0, false},
        {11, 12, false, 4, false, kBonus, 4, false},
        {12, 13, false, 5, false, PopUpType::StartGun, 0, false},
        {13, 14, false, 5, false, kBonus, 5, false},
        {14, 15, false, 6, false, PopUpType::MultiplyBy2, 0, false},
        {0, 2, false, 0, false, PopUpType::StartGun, 0, false},
        // An odd index below the next bonus offer's place, or a bonus level, spins the wheel.
        {5, 6, false, 3, false, kLucky, 0, false},
        {9, 10, false, 3, true, kLucky, 0, false},
        // With the skip: nothing up to L = 4, the money bonus at 5, the first odd level after
        // only counts the first bonus offer as seen.
        {1, 2, true, 0, false, std::nullopt, 0, false},
        {4, 5, true, 0, false, std::nullopt, 0, false},
        {5, 6, true, 0, false, PopUpType::MoneyStart, 0, false},
        {7, 8, true, 0, false, std::nullopt, 0, true},
        {9, 10, true, 1, false, kBonus, 1, false},
        {6, 7, true, 1, false, kLucky, 0, false},
    };
    for (const LevelCase& c : cases) {
        // Each input is an argument, so the decision is checked without a scene or stored numbers.
        const LevelOffer offer =
            PopUpManager::ChooseLevelOffer(c.levelIndex, c.analyticsLevel, c.skip, c.shown, c.bonus);
        // Expectations carry on after a failure, so the message has to tell which row it came
        // from.
        const std::string where = "L=" + std::to_string(c.levelIndex) + " N=" + std::to_string(c.analyticsLevel) +
                                  " skip=" + std::to_string(c.skip) + " s=" + std::to_string(c.shown);
        EXPECT_EQ(offer.type, c.type) << where;
        if (c.type == kBonus) {
            EXPECT_EQ(offer.popUpIndex, c.popUpIndex) << where;
        }
        EXPECT_EQ(offer.skipsFirstBonusOffer, c.skipsFirstBonusOffer) << where;
    }
}

TEST(PopUpManagerChoice, SkinCandidatesAreTheLockedSkinsFromTheTopGunDown) {
    // Candidate k stands for the skin of gun k + 1. From top gun 4 the flags of guns 4, 3, 2 and 1
    // are looked at; gun 2 is unlocked, so candidate 1 drops out and 3, 2, 0 remain.
    EXPECT_EQ(PopUpManager::SkinCandidates(4, {0, 0, 1, 0, 0}), (std::vector<int>{3, 2, 0}));
    // Guns 2 and 1 are both unlocked. Gun 0 is locked but has no candidate, so the list is empty.
    EXPECT_EQ(PopUpManager::SkinCandidates(2, {0, 1, 1}), std::vector<int>{});
    EXPECT_EQ(PopUpManager::SkinCandidates(0, {}), std::vector<int>{}) << "the first gun has no skin offer";
    EXPECT_EQ(PopUpManager::SkinCandidates(3, {}), (std::vector<int>{2, 1, 0})) << "a short record unlocks nothing";
}

TEST(PopUpManagerChoice, TheSameSkinIsNeverOfferedTwiceInARowWhenThereIsAChoice) {
    const std::vector<int> two{5, 2};
    // Covers each draw with each last offer. Draw 0 with last 5 lands on 5 and has to move on to
    // 2; draw 0 with last 2 can keep 5.
    for (size_t draw = 0; draw < 2; ++draw)
        for (int last : {5, 2}) EXPECT_NE(PopUpManager::PickSkinOffer(two, draw, last), last) << draw << " " << last;
    EXPECT_EQ(PopUpManager::PickSkinOffer({4}, 0, 4), 4) << "a single candidate is offered again";
    // Draw 2 lands on 1, the last offer, and the step past the end wraps to 7.
    EXPECT_EQ(PopUpManager::PickSkinOffer({7, 3, 1}, 2, 1), 7) << "after the last comes the first";
    // No candidates gives -1, which cannot be mistaken for a template index.
    EXPECT_EQ(PopUpManager::PickSkinOffer({}, 0, 0), -1);
}

// [Scene]

TEST_F(OffersTest, DecliningAnyOfferCostsNothingAndFreesTheScreen) {
    const PopUpType kinds[] = {PopUpType::WeaponSkin, PopUpType::LuckySpin,   PopUpType::Laser,
                               PopUpType::MultiplyBy2, PopUpType::MultiplyBy4, PopUpType::DamageRangeBundle,
                               PopUpType::MoneyStart};
    for (const PopUpType kind : kinds) {
        // A balance above zero lets a price taken by declining show up.
        Load(9, 500);
        // Copied before the offer opens, so a change made by the opening itself would be caught as
        // well.
        const std::vector<int> levels = Levels();
        const std::string selection = Prefs::GetString("WeaponSelectionData", "");
        Open(2, kind);
        EXPECT_TRUE(Offers().isOpen()) << ToString(kind) << " blocks the screen while open";
        Tap(Current().loseItButton);
        Seconds(3.0f); // the skin's picture flies into the shop button first
        EXPECT_FALSE(Offers().isOpen()) << ToString(kind) << " lets touches through once declined";
        // A closed offer is scaled to zero and stays the current pop-up, so it can still be read
        // here.
        EXPECT_EQ(Current().transform().localScale().x, 0.0f) << ToString(kind) << " is hidden";
        EXPECT_EQ(Levels(), levels) << ToString(kind);
        EXPECT_EQ(Prefs::GetInt("CurrencyCount", 0), 500) << ToString(kind);
        EXPECT_EQ(Prefs::GetString("WeaponSelectionData", ""), selection) << ToString(kind);
        EXPECT_FALSE(GameDataManager::Instance()->isMoneyMultiplierBonusEnabled) << ToString(kind);
        // The player's count runs on across the whole loop, so zero here covers the earlier kinds
        // too.
        EXPECT_EQ(video.played, 0) << ToString(kind);
        SceneManager::Reset();
    }
}

TEST_F(OffersTest, TheBoostGrantsTwoStickmanAndIncomeLevelsThenOffersFourMore) {
    Load(9);
    Open(0, PopUpType::MultiplyBy2);
    Watch(Current().rewardedButton);
    // The list follows the order of IncrementalKind: stickman and income are the first pair,
    // damage and range the second.
    EXPECT_EQ(Levels(), (std::vector<int>{2, 2, 0, 0}));
    // Current() now gives a different pop-up, so its button must be fetched afresh and not kept
    // from before the video.
    ASSERT_EQ(Current().popUpType, PopUpType::MultiplyBy4) << "the x4 offer follows at once";
    EXPECT_TRUE(Offers().isOpen());
    // The reward opened this offer, not Open(), so the wait that Open() includes is done by hand.
    Seconds(Offers().popUpNoThanksButtonApperDelay + 0.7f);
    Watch(Current().rewardedButton);
    // These are totals: the second video takes both levels from 2 to 4.
    EXPECT_EQ(Levels(), (std::vector<int>{4, 4, 0, 0}));
    EXPECT_EQ(Prefs::GetInt("StickmanIncrementalLevel", 0), 4);
    Seconds(2.5f);
    EXPECT_FALSE(Offers().isOpen());
}

TEST_F(OffersTest, ASkinVideoUnlocksAndEquipsTheSkinAndAddsTwoLevelsByTheGunsPlace) {
    struct Case {
        int offer; // template k offers the skin of gun k + 1
        const char* key;
    };
    // Template 2 is gun 3 and raises income, template 0 is gun 1 and raises end damage, template 4
    // is gun 5 and raises end range.
    for (const Case c : {Case{2, "IncomeIncrementalLevel"}, Case{0, "EndDamageIncrementalLevel"},
                         Case{4, "EndRangeIncrementalLevel"}}) {
        Load(9);
        Open(c.offer, PopUpType::WeaponSkin);
        const int gun = c.offer + 1;
        EXPECT_EQ(Current().popUpRewardIndex, gun);
        Watch(Current().rewardedButton);
        const WeaponSelectionData record = Selection();
        // Guards the loop below: with a short record it would pass without ever reaching the
        // offered gun.
        ASSERT_GT(record.isSkinUnlockedFlags.size(), static_cast<size_t>(gun));
        for (size_t i = 0; i < record.isSkinUnlockedFlags.size(); ++i) {
            // Checks the other guns too, so that unlocking or equipping a neighbour by an index
            // off by one would fail.
            EXPECT_EQ(record.isSkinUnlockedFlags[i], static_cast<int>(i) == gun ? 1 : 0) << "gun " << i;
            EXPECT_EQ(record.weaponFlags[i], static_cast<int>(i) == gun ? 1 : 0) << "gun " << i;
        }
        EXPECT_EQ(Prefs::GetInt(c.key, 0), 2) << c.key;
        EXPECT_EQ(Upgrades().level(IncrementalKind::Stickman), 0);
        EXPECT_TRUE(Current().unlockedText->gameObject().activeSelf()) << "the headline shows";
        Seconds(2.5f);
        EXPECT_FALSE(Offers().isOpen());
        SceneManager::Reset();
        // The unlocked skin and the two levels are in the stored data, which outlives the scene.
        // Without a new store the next case would start with them.
        Prefs::OpenInMemory();
    }
}

TEST_F(OffersTest, TheMoneyBonusSetsTheLevelsFlag) {
    Load(9);
    Open(0, PopUpType::MoneyStart);
    auto* bonus = Current().gameObject().GetComponent<MonyeMulplierBonusPopup>();
    ASSERT_NE(bonus, nullptr);
    // The video button is taken from the bonus component, not from the PopUp part of the same
    // object.
    Watch(bonus->rewardedButton);
    EXPECT_TRUE(GameDataManager::Instance()->isMoneyMultiplierBonusEnabled);
    EXPECT_TRUE(Current().rewarded);
}

TEST_F(OffersTest, TheBundleGrantsThreeDamageAndRangeLevelsThenOffersToDoubleThem) {
    Load(9);
    Open(0, PopUpType::DamageRangeBundle);
    auto* bundle = Current().gameObject().GetComponent<DamageDangeBundlePopUp>();
    ASSERT_NE(bundle, nullptr);
    Watch(bundle->rewardedButton);
    EXPECT_EQ(Levels(), (std::vector<int>{0, 0, 3, 3}));
    // The same pop-up stays open for a second stage with its own button, so the first one must not
    // grant its levels again.
    EXPECT_FALSE(bundle->rewardedButton->IsInteractable()) << "the first stage is done";
    Seconds(1.5f); // the network loads the next video
    Watch(bundle->rewardedButton2);
    // Doubling means three more of each: 3 + 3 = 6.
    EXPECT_EQ(Levels(), (std::vector<int>{0, 0, 6, 6}));
    Seconds(1.0f);
    EXPECT_FALSE(Offers().isOpen());
}

TEST_F(OffersTest, WithoutAVideoTheButtonStopsAndNothingIsGranted) {
    Load(9);
    // Must come after Load(), which runs long enough for the first video to be loaded.
    QMAdvertisementManager::Instance().Reset(); // no network: no video
    Open(0, PopUpType::MultiplyBy2);
    // Raised directly, since Watch() would demand that a video plays.
    Current().rewardedButton->onClick.Raise();
    EXPECT_FALSE(Current().rewardedButton->IsInteractable());
    EXPECT_EQ(Levels(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(EventCount("rewarded_video_button_multiplyby2_popup_tapped"), 1) << "the tap is counted anyway";
    EXPECT_TRUE(Current().loseItButton->IsInteractable()) << "the offer can still be closed";
}

TEST_F(OffersTest, AFailedVideoKeepsTheOfferOpenWithNoReward) {
    Load(9);
    Open(0, PopUpType::Laser);
    Tap(Current().rewardedButton);
    Answer(QMRewardedAdResult::Failed);
    EXPECT_TRUE(Offers().isOpen());
    // Failing closes nothing and marks nothing as rewarded, so the player can still decline below.
    EXPECT_FALSE(Current().rewarded);
    EXPECT_EQ(EventCount("rewarded_video_button_laser_popup_failed_watching"), 1);
    Tap(Current().loseItButton);
}

TEST_F(OffersTest, TheLuckySpinShowsOncePerLevelIndexEvenAcrossAReload) {
    Load(8); // index 7
    EXPECT_TRUE(Offers().OpenPopUp(0, PopUpType::LuckySpin));
    EXPECT_EQ(Prefs::GetInt(PopUpManager::kLuckySpinLastShownLevel, -1), 7);
    // Drops the scene but keeps the stored numbers, so the refusal that follows has to come from
    // the stored level index and not from the old scene's list.
    SceneManager::Reset();
    Load(8);
    EXPECT_FALSE(Offers().OpenPopUp(0, PopUpType::LuckySpin));
    EXPECT_TRUE(Offers().shownOffers.empty());
}

TEST_F(OffersTest, ShowingABonusLevelOfferCountsItAndWrapsOverTheOffersThereAre) {
    Load(9);
    // Two bare pop-ups stand in for the level offers, which fixes the number that the index wraps
    // over.
    Offers().levelPopUps.assign(2, Template("Bonus Level Offer", [](GameObject& root) { root.AddComponent<PopUp>(); }));
    Prefs::SetInt(PopUpManager::kShownLevelPopups, 3);
    EXPECT_TRUE(Offers().OpenPopUp(3, PopUpType::BonusLevel));
    EXPECT_EQ(Prefs::GetInt(PopUpManager::kShownLevelPopups, 0), 4);
    // The index wraps by remainder: 3 % 2 = 1. The stored count above still goes from 3 to 4
    // without wrapping.
    EXPECT_EQ(Current().popUpRewardIndex, 1) << "offer 3 of 2 is the second again";
    ASSERT_EQ(EventCount("bonus_level_offer_popup_shown"), 1);
    // The search result can be dereferenced because exactly one such event was asserted just
    // before.
    const ServiceRecord& shown = *std::find_if(analytics->records.begin(), analytics->records.end(),
                                               [](const ServiceRecord& r) { return r.name == "bonus_level_offer_popup_shown"; });
    const Params::Value* index = shown.params.Find("bonus_level_index");
    ASSERT_NE(index, nullptr);
    // The event carries the wrapped index 1, not the requested 3. std::get throws if the value was
    // stored as another type.
    EXPECT_EQ(std::get<std::int64_t>(*index), 1);
}

TEST_F(OffersTest, OffersWhoseSwitchIsOffShowNothingAndSendNothing) {
    // Set before Load(), so the switches are already off when the scene's managers come up.
    SetRemoteConfig(R"({"laser_popup_enabled": false, "income_money_bundle_popup_enabled": false,
                        "lucky_spin_popup_enabled": false, "level_money_multiplier_popup_enabled": false})");
    Load(9);
    for (const PopUpType kind : {PopUpType::Laser, PopUpType::MultiplyBy2, PopUpType::LuckySpin, PopUpType::MoneyStart})
        EXPECT_FALSE(Offers().OpenPopUp(0, kind)) << ToString(kind);
    EXPECT_FALSE(Offers().isOpen());
    EXPECT_EQ(EventCount("laser_offer_popup_shown"), 0);
    EXPECT_FALSE(Offers().OpenPopUp(0, static_cast<PopUpType>(42))) << "an unknown kind shows nothing";
}

TEST_F(OffersTest, TheBundleIsRefusedOnTheFirstLevelIndex) {
    // Level 1 is index 0, which also divides by three, so the rule of every third index would not
    // keep the bundle away by itself.
    Load(1);
    EXPECT_FALSE(Offers().OpenPopUp(0, PopUpType::DamageRangeBundle));
}

// Derives from the fixture to reach its protected helpers. It is used for its static function and
// is not created as a test.
struct SuccessPanel : OffersTest {
    // From the level's success through its unlock bar; true when the bundle came up after the bar.
    static bool BundleAfterTheUnlockBar();
};

bool SuccessPanel::BundleAfterTheUnlockBar() {
    GameManager::Instance()->SuccessLevel(0.1f);
    // Expected, not asserted: the fatal gtest checks return without a value and cannot be used in
    // a function returning bool.
    EXPECT_TRUE(PlayUntil([] { return Panels().isSuccessPanelOpen(); }, 1.0f));
    Seconds(Panels().noThanksVButtonAppearDelay + 0.6f);
    // Declining the money section leads on to the unlock bar, which is section 1.
    Panels().noThanksButtonMoney->onClick.Raise();
    Seconds(2.0f);
    // Past the unlock bar, and past a skin offer its fill may bring.
    if (Offers().isOpen()) {
        Seconds(Offers().popUpNoThanksButtonApperDelay + 0.7f);
        Current().loseItButton->onClick.Raise();
        Seconds(3.0f);
    }
    // Counted after a possible skin offer has been closed, so that offer is not taken for the
    // bundle.
    const size_t before = Offers().shownOffers.size();
    EXPECT_EQ(Panels().currentSectionNo, 1) << "on the unlock bar";
    Seconds(Panels().noThanksVButtonAppearDelay + 0.6f);
    // A full bar goes on through its continue button, a partly filled one through the decline.
    const bool full = Panels().percentageContinueButton->interactable;
    (full ? Panels().percentageContinueButton : Panels().noThanksButtonPercentage)->onClick.Raise();
    Seconds(1.5f);
    // The growth is tested first: it keeps back() off an empty list and rules out an offer from
    // before the bar.
    return Offers().shownOffers.size() > before && Offers().shownOffers.back().type == PopUpType::DamageRangeBundle;
}

TEST_F(OffersTest, TheSuccessPanelOffersTheBundleOnEveryThirdLevelIndex) {
    for (const int level : {4, 5, 7}) { // level index 3, 4 and 6
        Load(level);
        // Index 3 and 6 leave no remainder and bring the bundle; index 4 leaves 1 and does not.
        EXPECT_EQ(SuccessPanel::BundleAfterTheUnlockBar(), (level - 1) % 3 == 0) << "level index " << level - 1;
        SceneManager::Reset();
    }
}

// The unlock bar's video moves the level number on during the level; this level's offers still
// go by the level that is being played.
TEST_F(OffersTest, TheLevelMovedOnByARewardKeepsThisLevelsOffers) {
    struct Case {
        int level;   // played
        int movedBy; // the reward's step of the level number
        bool bundle;
    };
    // Both cases would flip if the moved number were used. Level 12 is index 11, with no bundle,
    // but moves to 12, which divides by three; level 13 is index 12, with a bundle, but moves to
    // 14, which does not.
    for (const Case c : {Case{12, 1, false}, Case{13, 2, true}}) {
        // Puts the level into the messages of checks that fail inside the shared helper.
        SCOPED_TRACE(c.level);
        Load(c.level);
        SceneController::Instance()->IncrementLevelNo(c.movedBy);
        EXPECT_EQ(LevelManager::Instance()->GetCurrentLevelIndex(), c.level - 1);
        EXPECT_EQ(SuccessPanel::BundleAfterTheUnlockBar(), c.bundle);
        SceneManager::Reset();
    }
}

TEST_F(OffersTest, EachKindShowsAtMostOncePerLevelVisit) {
    Load(10);
    Open(0, PopUpType::DamageRangeBundle);
    Tap(Current().loseItButton);
    Seconds(1.0f);
    EXPECT_FALSE(Offers().OpenPopUp(0, PopUpType::DamageRangeBundle)) << "a second way in";
    EXPECT_TRUE(Offers().OpenPopUp(0, PopUpType::Laser)) << "another kind still shows";
    Tap(Current().loseItButton);
    // The unlock bar asks for a skin offer after each of its fills.
    EXPECT_TRUE(Offers().OpenPopUp(0, PopUpType::WeaponSkin));
    // Another template of the same kind is refused too: the limit goes by kind, not by index.
    EXPECT_FALSE(Offers().OpenPopUp(1, PopUpType::WeaponSkin));
    // The refused openings send no shown event, so each count stays at one.
    EXPECT_EQ(EventCount("skin_offer_popup_shown"), 1);
    EXPECT_EQ(EventCount("range_damage_bundle_offer_popup_shown"), 1);
    // The stored numbers and the level stay the same, so the limit ends with the scene, unlike the
    // lucky spin's stored one.
    SceneManager::Reset();
    Load(10); // a new visit of the level
    EXPECT_TRUE(Offers().OpenPopUp(0, PopUpType::DamageRangeBundle));
}

} // namespace
} // namespace sf::game::test
