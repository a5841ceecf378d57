// The offers in the shipped game scene: the level-start offer the level manager asks for, and the
// rewards that land on the runner's ladder (the aim laser, the better start gun).

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/core/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/BonusLevelManager.h"
#include "game/ui/BonusLevelSelector.h"
#include "game/ui/PopUp.h"
#include "game/ui/PopUpManager.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/Laser.h"
#include "tests/game/ShippedGameFixture.h"

namespace sf::game::test {
namespace {

// Starts the shipped game scene at a chosen level and checks offers against the running guns,
// events and stored settings. StartAt brings the scene up and Step lets it run; a test then reads
// what was shown, or opens an offer and calls its reward method directly, with no video in
// between. Managers are fetched again after each StartAt, because a loop that starts several
// scenes shuts down and resets the previous one first.
class OfferRewardsSceneTest : public ShippedGameTest {
protected:
    bool StartAt(int level) {
        GameOptions options;
        options.level = level;
        return StartGame(options);
    }
    static PopUpManager& Offers() { return *PopUpManager::Instance(); }
};

TEST_F(OfferRewardsSceneTest, TheLevelStartOfferFollowsTheLevelIndex) {
    // The level here is one above the index the offers go by: 6 is index 5 and brings the money
    // bonus, 7 is index 6 and brings the spin.
    struct Case {
        int level;
        std::optional<PopUpType> shown;
    };
    // With the shotgun skip on, as shipped: nothing before index 5, the money bonus on it.
    for (const Case c : {Case{1, std::nullopt}, Case{4, std::nullopt}, Case{6, PopUpType::MoneyStart},
                         Case{7, PopUpType::LuckySpin}}) {
        ASSERT_TRUE(StartAt(c.level)) << c.level;
        Step(10);
        const PopUpManager& offers = Offers();
        if (c.shown) {
            // Asserted rather than expected, because front() on an empty list is undefined.
            ASSERT_EQ(offers.shownOffers.size(), 1u) << c.level;
            EXPECT_EQ(offers.shownOffers.front().type, *c.shown) << c.level;
            EXPECT_TRUE(offers.isOpen()) << c.level;
        } else {
            EXPECT_TRUE(offers.shownOffers.empty()) << c.level;
            EXPECT_FALSE(offers.isOpen()) << c.level;
        }
        GameScenes::Shutdown();
        SceneManager::Reset();
    }
}

TEST_F(OfferRewardsSceneTest, TheLaserRewardOpensTheCurrentWeaponsLaserOnceAStickmanUpgradeIsBought) {
    for (const int bought : {0, 1}) {
        // Stored before the start, so the scene comes up with the upgrade already bought in the
        // second pass.
        Prefs::SetInt("StickmanIncrementalLevel", bought);
        ASSERT_TRUE(StartAt(9));
        Step(30);
        int rangeUpgrades = 0;
        GameManager::Instance()->OnRangeUpgraded.Subscribe([&rangeUpgrades] { ++rangeUpgrades; });
        ASSERT_TRUE(Offers().OpenPopUp(0, PopUpType::Laser));
        Offers().GetLaserReward();
        // The unlock flag is set in both passes; whether the laser itself opens depends on the
        // bought level.
        EXPECT_TRUE(GunManager::Instance()->isLaserUnlocked);
        const Laser* laser = GunManager::CurrentGun()->_laser.Get();
        ASSERT_NE(laser, nullptr);
        EXPECT_EQ(laser->isOpen(), bought > 0) << bought;
        // The reward raises the range event twice, with or without the stickman upgrade.
        EXPECT_EQ(rangeUpgrades, 2);
        GameScenes::Shutdown();
        SceneManager::Reset();
    }
}

TEST_F(OfferRewardsSceneTest, TheStartGunRewardAddsAStickmanForEveryPlaceTheOfferedWeaponHasMore) {
    ASSERT_TRUE(StartAt(9));
    Step(120);
    GunManager& ladder = *GunManager::Instance();
    ASSERT_GE(ladder.guns.size(), 3u);
    // Taken before the reward, which changes the crew. If the third weapon had 4 places and the
    // current one held 1 stickman, 3 additions would be expected.
    const int missing = ladder.guns[2]->slotCount() - GunManager::CurrentGun()->stickmenCount();
    int added = 0;
    GameManager::Instance()->OnStickmanCountUpgraded.Subscribe([&added] { ++added; });
    Offers().GetStartGunReward(2);
    EXPECT_EQ(added, missing);
    // The exact count is checked before this wait; afterwards just lower bounds are certain.
    Step(180);
    // The longer weapon's contact volume may reach the stickman waiting beside the runner too.
    EXPECT_GE(ladder.currentGunIndex, 2);
    EXPECT_GE(GunManager::CurrentGun()->stickmenCount(), ladder.guns[2]->slotCount());
}

TEST_F(OfferRewardsSceneTest, TheLastWeaponOfTheLadderGetsNoStartGunOffer) {
    ASSERT_TRUE(StartAt(9));
    Step(10);
    GunManager& ladder = *GunManager::Instance();
    ladder.currentGunIndex = static_cast<int>(ladder.guns.size()) - 1;
    EXPECT_FALSE(Offers().OpenPopUp(0, PopUpType::StartGun));
    // The same scene is used again, so this also shows that a refused opening does not use up the
    // kind's one showing per visit.
    ladder.currentGunIndex = 0;
    ASSERT_TRUE(Offers().OpenPopUp(0, PopUpType::StartGun));
    const int offered = Offers().currentPopUp->popUpRewardIndex;
    // With the runner on gun 0, the offered weapon must be a higher one that exists on the ladder.
    EXPECT_GE(offered, 1);
    EXPECT_LT(offered, static_cast<int>(ladder.guns.size()));
}

TEST_F(OfferRewardsSceneTest, TheBonusLevelRewardUnlocksThatButtonsLevelAndStartsIt) {
    ASSERT_TRUE(StartAt(9));
    Step(10);
    const BonusLevelManager* bonus = BonusLevelManager::Instance();
    ASSERT_TRUE(bonus && bonus->bonusLevelSelectors.size() >= 2);
    // Offer 1 must lead to selector 1, which is why at least two selectors are required above.
    ASSERT_TRUE(Offers().OpenPopUp(1, PopUpType::BonusLevel));
    Offers().GetLevelReward(Offers().currentPopUp->popUpRewardIndex);
    EXPECT_EQ(Prefs::GetInt("IsBonusLevel", 0), 1);
    EXPECT_EQ(Prefs::GetInt("BonusLevelIndex", 0), bonus->bonusLevelSelectors[1]->bonusLevelIndex);
}

} // namespace
} // namespace sf::game::test
