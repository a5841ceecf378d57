#pragma once
// Decides which offer the player sees on a level and shows it over the screen: at level start
// at most one offer chosen by the level index, on the success panel a weapon skin or the damage
// and range bundle. Every offer trades a rewarded video for a boost and can always be declined
// for nothing. All pop-ups share one fade group, the pop-up layer, that dims and blocks the
// screen while one is open; each is a fresh copy of its template, hidden (never reused) once closed.
//
//   PopUpManager::Instance()->OpenPopUp(0, PopUpType::DamageRangeBundle);

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/core/ILevelOffers.h"
#include "game/ui/PopUpType.h"

namespace sf::ui {
class Button;
class CanvasGroup;
} // namespace sf::ui

namespace sf::game {

class GameManager;
class PopUp;
class UIFillable;

// The level-start decision for one level.
struct LevelOffer {
    std::optional<PopUpType> type; // none: no offer
    int popUpIndex = 0;            // the bonus-level offer's index
    bool skipsFirstBonusOffer = false; // store "ShownLevelPopups" = 1 without an offer
};

// One offer shown on the level, and whether its reward was granted.
struct ShownOffer {
    PopUpType type = PopUpType::WeaponSkin;
    Ref<PopUp> popUp;
};

class PopUpManager : public MonoSingleton<PopUpManager>, public ILevelOffers {
public:
    static constexpr const char* kShownLevelPopups = "ShownLevelPopups";
    static constexpr const char* kLuckySpinLastShownLevel = "LuckySpinPopupLastShownLevel";
    static constexpr const char* kLastSkinOfferIndex = "LastSkinOfferIndex";

    // [Scene references]
    Ref<ui::CanvasGroup> canvasGroup;  // the pop-up layer's, taken from its own object at Init
    std::vector<Template> popUps;      // entry k offers the skin of weapon k + 1, its reward index
    std::vector<Template> levelPopUps; // bonus-level offers
    Template luckySpinPopUp, laserPopUp, moneyMultiply, rangeDamageBundle;
    std::vector<Template> startGunPopUps; // entry r offers gun r + 1, named in its popUpRewardIndex
    Template multiplyBy2PopUp, multiplyBy4PopUp;
    Ref<Transform> shopButtonTransform, bonusLevelButtonTransform; // where declined pictures fly

    // [State]
    float popUpNoThanksButtonApperDelay = 1.0f; // seconds before a decline button grows in
    Ref<PopUp> currentPopUp;
    std::vector<ShownOffer> shownOffers; // this level's, in order

    void Init();
    void HandleLevelPopUpOffer(bool isBonusLevel) override;
    void HandleSkinPopUps(bool isNewSkinUnlocked);
    // Shows one offer when its condition holds and its kind was not shown in this level yet
    // (the unlock bar may ask twice, and the bundle has more than one way in); true when shown.
    bool OpenPopUp(int popUpIndex, PopUpType type);
    [[nodiscard]] bool ShownThisLevel(PopUpType type) const;
    void HandleStartGunPopUp() { OpenPopUp(0, PopUpType::StartGun); }
    void CloseLuckyPopUp();
    void SkipLevelPopUp();
    void SkipPopUp();

    // The video buttons.
    void OpenLevelRewardedVideo();
    void OpenSkinRewardedVideo();
    void OpenLaserRewardedVideo();
    void OpenStartGunRewardedVideo();
    void OpenMultiplyBy2RewardedVideo();
    void OpenMultiplyBy4RewardedVideo();

    // The rewards.
    void GetLevelReward(int index);
    void GetSkinReward(int index);
    void GetLaserReward();
    void GetStartGunReward(int gunIndex);
    void GetMultiplyBy2Reward();
    void GetMultiplyBy4Reward();
    void HandleOnSkinUnlocked(int gunIndex);

    // Every reward ends so: the picture grows, the buttons go, the headline pops where marked,
    // the picture shrinks and the layer fades where marked.
    void GrantAndClose(bool showUnlockedText, bool shrinkImage, bool fadeLayer);
    // Shows the white "Ad Not Loaded." notice at the screen's centre.
    static void NoticeAdNotLoaded();
    // The video of a template's own button: plays one when available (its finished event, then
    // `onWatched`; on failure the notice and its failed event), otherwise the notice and the
    // button stops taking taps. The tapped event goes out either way.
    static void WatchForReward(const Ref<ui::Button>& button, const char* tapped, const char* finished,
                               const char* failed, std::function<void()> onWatched);

    // True while an offer holds the screen.
    [[nodiscard]] bool isOpen() const;

    // The level-start rule for level index `levelIndex` and analytics level `analyticsLevel`.
    [[nodiscard]] static LevelOffer ChooseLevelOffer(int levelIndex, int analyticsLevel, bool skipToShotgun,
                                                     int shownLevelPopups, bool isBonusLevel);
    // The skin candidates for a level allowing `maxGunIndex`: i − 1 for each gun i from the top
    // down to 1 whose skin is not unlocked.
    [[nodiscard]] static std::vector<int> SkinCandidates(int maxGunIndex, const std::vector<int>& isSkinUnlockedFlags);
    // The candidate at `draw`, or the one after it when that was the last offer.
    [[nodiscard]] static int PickSkinOffer(const std::vector<int>& candidates, size_t draw, int lastOffered);

    void OnDestroy() override;

private:
    [[nodiscard]] const Template* TemplateFor(PopUpType type, int popUpIndex, int& rewardIndex);
    [[nodiscard]] bool ConditionHolds(PopUpType type, int& popUpIndex);
    void Show(const Template& popUpTemplate, PopUpType type, int rewardIndex);
    void Bind(PopUp& popUp, PopUpType type);
    void OpenRewardedVideo(PopUpType type);
    void Reward(PopUpType type, int rewardIndex);
    void FadeLayerOut(float delay, Ref<Transform> hideAfter);
    void FlyPictureInto(Transform& button, float slideOutTime, bool comesBack);
    void ReturnBonusLevelButton(Ref<Transform> button, Ref<Transform> home);
    void OpenStartGunWhenReady();

    EventToken initialised;
    Ref<GameManager> waitingOn;
    EventToken skinQuestion;
    Ref<UIFillable> unlockBar;
};

} // namespace sf::game
