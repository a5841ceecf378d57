/*
 * Grants upgrade levels for up to two watched videos. Each open method gives the pop-up manager a
 * callback for its reward; the first reward swaps the sections and sets secondStage, and the
 * second grants the same bundle again and closes the pop-up.
 */
#include "game/ui/DamageDangeBundlePopUp.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/IncrementalManager.h"
#include "game/feedback/FloatingText.h"
#include "game/ui/PopUp.h"
#include "game/ui/PopUpManager.h"

namespace sf::game {
namespace {

// The three values change together, because a section with only its alpha at zero would still
// catch taps. A missing group is skipped.
void SetSection(ui::CanvasGroup* group, bool shown) {
    if (!group) return;
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

} // namespace

void DamageDangeBundlePopUp::OpenRewardedVideoBundle() {
    // The reward may arrive after the pop-up is destroyed; the Ref then comes back empty and
    // nothing is granted.
    const Ref<DamageDangeBundlePopUp> self(*this);
    PopUpManager::WatchForReward(rewardedButton, "rewarded_video_button_range_damage_bundle_tapped",
                                 "rewarded_video_button_range_damage_bundle_finished_watching",
                                 "rewarded_video_button_range_damage_bundle_failed_watching", [self] {
                                     if (DamageDangeBundlePopUp* popUp = self.Get()) popUp->GetDamageRangeRewardsBundle();
                                 });
}

void DamageDangeBundlePopUp::OpenRewardedVideoBundleDoubleRewards() {
    const Ref<DamageDangeBundlePopUp> self(*this);
    PopUpManager::WatchForReward(
        rewardedButton2, "rewarded_video_button_range_damage_bundle_double_rewards_tapped",
        "rewarded_video_button_range_damage_bundle_double_rewards_finished_watching",
        "rewarded_video_button_range_damage_bundle_double_rewards_failed_watching", [self] {
            if (DamageDangeBundlePopUp* popUp = self.Get()) popUp->GetDamageRangeRewardsBundleDoubleRewards();
        });
}

// Upgrades one level at a time, three calls for each of the two kinds. Both stages together
// therefore give six levels of each, which is the doubling.
void DamageDangeBundlePopUp::GrantBundle() {
    if (IncrementalManager* upgrades = IncrementalManager::Instance()) {
        for (int i = 0; i < kLevelsEach; ++i) upgrades->UpgradeThirdIncremental(true);
        for (int i = 0; i < kLevelsEach; ++i) upgrades->UpgradeFourthIncremental(true);
    }
    if (FloatingText* notices = FloatingText::Instance())
        notices->LaunchScreenPos("Stats Upgraded", FloatingText::kReward, {0.0f, 0.0f});
}

void DamageDangeBundlePopUp::GetDamageRangeRewardsBundle() {
    if (secondStage) return; // one grant per stage
    GrantBundle();
    // Set at the first grant, so a player who leaves during the second stage still counts as
    // rewarded.
    if (PopUp* popUp = gameObject().GetComponent<PopUp>()) popUp->rewarded = true;
    secondStage = true;
    SetSection(section1.Get(), false);
    SetSection(section2.Get(), true);
}

void DamageDangeBundlePopUp::GetDamageRangeRewardsBundleDoubleRewards() {
    GrantBundle();
    ClosePopUp();
}

// Closing goes through the manager; without one the pop-up stays as it is.
void DamageDangeBundlePopUp::ClosePopUp() {
    if (PopUpManager* popUps = PopUpManager::Instance()) popUps->CloseLuckyPopUp();
}

} // namespace sf::game
