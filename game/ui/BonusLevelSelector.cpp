/*
 * Takes a bonus button from the tap to the game scene. A video watched to the end leads through
 * UnlockLevel to PlayBonusLevel, where the "Unlocked" look enters directly. Both methods save the
 * new state through the manager, and the choice of level reaches the next scene only as two stored
 * values.
 */
#include "game/ui/BonusLevelSelector.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneController.h"
#include "game/feedback/FloatingText.h"
#include "game/services/AdManager.h"
#include "game/services/Pelmora.h"
#include "game/services/QMAdvertisementManager.h"
#include "game/ui/BonusLevelManager.h"

namespace sf::game {

void BonusLevelSelector::StorePlayRequest(int index) {
    Prefs::SetInt("IsBonusLevel", 1);
    Prefs::SetInt("BonusLevelIndex", index);
}

// Relies on the looks being inactive beforehand: a second call with another state would leave two
// of them showing. Nothing is saved here.
void BonusLevelSelector::Init(BonusLevelButtonState state) {
    buttonState = state;
    ShowLook(state, true);
}

void BonusLevelSelector::ShowLook(BonusLevelButtonState state, bool shown) {
    // The unsigned cast turns a negative state into a huge number, so the one upper check covers
    // both ends.
    const auto look = static_cast<size_t>(state);
    if (look >= buttonObjects.size()) return;
    if (GameObject* o = buttonObjects[look].Get()) o->SetActive(shown);
}

void BonusLevelSelector::OpenRewardedBonusLevelVideo() {
    // The callbacks can arrive after the scene has gone, so they hold a Ref and do nothing once
    // the selector is destroyed.
    const Ref<BonusLevelSelector> self(*this);
    // With no ad manager or no video ready, the player gets the notice at once. The tap event
    // below is sent in either case.
    if (AdManager::Instance() && QMAdvertisementManager::Instance().isRewardedVideoAvailable())
        AdManager::Instance()->ShowRewarded(
            [self] {
                if (BonusLevelSelector* s = self.Get()) s->HandleOnRewardedVideoFinishedWatching();
            },
            [self] {
                if (BonusLevelSelector* s = self.Get()) s->DisplayErrorMessage();
            });
    else
        Notice();
    // The bonus level's tap is counted under the skin button's event name, with its index.
    Pelmora::Event("rewarded_video_button_weapon_skin_tapped", GameManager::AnalyticsLevel(),
                   Params::New().Set("skin_index", bonusLevelIndex));
}

void BonusLevelSelector::HandleOnRewardedVideoFinishedWatching() {
    UnlockLevel();
    Pelmora::Event("rewarded_video_button_bonus_level_finished_watching", GameManager::AnalyticsLevel());
}

void BonusLevelSelector::DisplayErrorMessage() {
    Notice();
    Pelmora::Event("rewarded_video_button_bonus_level_failed_watching", GameManager::AnalyticsLevel());
}

// The unlocked state saved here is short-lived: PlayBonusLevel, called at the end, saves
// unlockable over it.
void BonusLevelSelector::UnlockLevel() {
    ShowLook(BonusLevelButtonState::Unlockable, false);
    ShowLook(BonusLevelButtonState::Unlocked, true);
    buttonState = BonusLevelButtonState::Unlocked;
    if (BonusLevelManager* manager = BonusLevelManager::Instance()) manager->SaveLevelButtonStates();
    PlayBonusLevel();
}

// The request and the state are stored before the load, since the next scene starts from what is
// stored. The looks aren't touched, as the scene is about to be replaced.
void BonusLevelSelector::PlayBonusLevel() {
    StorePlayRequest(bonusLevelIndex);
    Log::Info("BonusLevel Played");
    buttonState = BonusLevelButtonState::Unlockable; // the next visit asks for a video again
    if (BonusLevelManager* manager = BonusLevelManager::Instance()) manager->SaveLevelButtonStates();
    // The scene controller does the load when there is one; otherwise the scene manager is called
    // directly.
    if (SceneController* controller = SceneController::Instance())
        controller->LoadScene("Game");
    else
        SceneManager::LoadScene("Game");
}

void BonusLevelSelector::Notice() {
    if (FloatingText* notices = FloatingText::Instance())
        notices->LaunchScreenPos("Ad Not Loaded.", FloatingText::kRefusal, {0.0f, 0.0f});
}

} // namespace sf::game
