/*
 * Runs the rewarded video for the money bonus and, once it is earned, sets a flag in the game
 * data, closes the popup and shows a notice. The flag is what carries the bonus on from here.
 */
#include "game/ui/MonyeMulplierBonusPopup.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "game/core/GameDataManager.h"
#include "game/feedback/FloatingText.h"
#include "game/objects/MultiplierManager.h"
#include "game/ui/PopUp.h"
#include "game/ui/PopUpManager.h"

namespace sf::game {

void MonyeMulplierBonusPopup::OpenRewardedVideoMoneyBonus() {
    // The video can finish after this popup is gone. The reference then gives null and the reward
    // is skipped, where a plain pointer would dangle.
    const Ref<MonyeMulplierBonusPopup> self(*this);
    PopUpManager::WatchForReward(rewardedButton, "rewarded_video_button_money_bonus_tapped",
                                 "rewarded_video_button_money_bonus_finished_watching",
                                 "rewarded_video_button_money_bonus_failed_watching", [self] {
                                     if (MonyeMulplierBonusPopup* popUp = self.Get()) popUp->GetMoneyBonus();
                                 });
}

void MonyeMulplierBonusPopup::GetMoneyBonus() {
    if (GameDataManager* data = GameDataManager::Instance()) data->isMoneyMultiplierBonusEnabled = true;
    // Marked before the close below, so that code run by closing already finds it set.
    if (PopUp* popUp = gameObject().GetComponent<PopUp>()) popUp->rewarded = true;
    if (PopUpManager* popUps = PopUpManager::Instance()) popUps->CloseLuckyPopUp();
    // The notice names the factor the multiplier course applies.
    const std::string notice =
        "x" + std::to_string(static_cast<int>(MultiplierManager::kMoneyBonusFactor)) + " Money This Level!";
    if (FloatingText* notices = FloatingText::Instance())
        notices->LaunchScreenPos(notice, FloatingText::kReward, {0.0f, 0.0f});
}

} // namespace sf::game
