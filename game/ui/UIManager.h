#pragma once
// The screen-space panels of one level: the level label, the scene-change overlay, the start
// screen's shop button, the fail panel with its retry, and the three-section success panel that
// turns the level into money and progress (the swinging-arrow money video, the weapon unlock bar,
// the upgrades and the way on). Every motion is a tween or a wait in play time, so the panels
// follow the time scale. LevelPanelsBuilder makes the widgets and fills the references.

#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Sequence.h"
#include "game/core/ILevelPanels.h"

#include <string>
#include <vector>

namespace sf::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace sf::ui

namespace sf::game {

class UIFillable;

class UIManager : public MonoSingleton<UIManager>, public ILevelPanels {
public:
    static constexpr float kArrowReach = 267.0f; // canvas units either side of the scale's middle

    // [Scene references]
    Ref<GameObject> successPanel, failPanel, startScreen;
    Ref<ui::CanvasGroup> successPanelGroup, failPanelGroup;
    Ref<ui::Image> successBackground, failBackground, levelTransitionPanel;
    Ref<Transform> successHeader, failHeader;
    Ref<ui::Text> levelText, levelCompletedText;
    Ref<ui::CanvasGroup> successPanelSectionOne, successPanelSectionTwo, successPanelSectionThree;
    Ref<Transform> rewardedMoneyMultiplierArrow;
    Ref<ui::Button> rewardedAdButtonMoney, noThanksButtonMoney;
    Ref<ui::Text> rewardedAdButtonMultiplierText, rewardedAdButtonMoneyText;
    Ref<ui::Button> rewardedAdButtonPercentage, noThanksButtonPercentage, percentageContinueButton;
    Ref<ui::Text> rewardedAdButtonPercentageText;
    Ref<ui::Button> continueButton, retryButton, shopButton;
    Ref<Transform> spinningGlowTranform, shopButtonTransform;
    Ref<Transform> bonusLevelButtonTransform;
    Ref<ui::CanvasGroup> bonuslevelsCanvasGroup;
    Ref<UIFillable> unlockBar;
    std::vector<float> multiplierBounds;       // ascending arrow x that part the zones; 8 for 7 zones
    std::vector<Ref<ui::Text>> multplierTexts; // one per zone, left to right
    AnimationCurve headerDropCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    AnimationCurve rewardedMoneyArrowCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    // [State]
    float noThanksVButtonAppearDelay = 3.0f; // seconds before a decline button grows in
    float sectionTransitionDuration = 0.25f;
    int currentSectionNo = 0; // 0, 1 or 2
    int multiplierToGain = 0; // under the arrow, 2..5
    int lastMultiplierBoundIndex = 0;
    int fillOffer = 1; // unlock steps the section-two video grants
    int currentFillableIndex = 0;

    // [ILevelPanels]
    void Init() override;
    void InitUnlockBar() override;
    void OpenGamePanel(float delay) override;
    void OpenSuccessPanel(float delay) override;
    void OpenFailPanel(float delay) override;
    void FadeInLevelTransitionPanel() override;
    void FadeOutLevelTransitionPanel();

    void ProgressSuccessPanel(float delay);
    void HandleSuccessPanelSection3(float delay, ui::CanvasGroup& section);
    // The buttons.
    void OpenRewardedVideoMoney();
    void OpenRewardedVideoFillable();
    void OpenShop();
    void OpenBonusLevelsPanel();
    void CloseBonusLevelsPanel();
    void Retry();
    void Continue();

    // The arrow's zone: the first bound not below `x`, the walk stopping at the last bound.
    [[nodiscard]] static int ZoneOf(float x, const std::vector<float>& bounds);
    // 2, 3, 4, 5, 4, 3, 2 for zones 1 … 7.
    [[nodiscard]] static int MultiplierOfZone(int zone) { return 5 - (zone > 4 ? zone - 4 : 4 - zone); }
    // The label at the top of the screen: "LEVEL N", or "BONUS LEVEL K" as its button named it.
    [[nodiscard]] static std::string LevelLabel();
    // Steps the unlock video offers when `remaining` are missing, never more than are missing.
    [[nodiscard]] static int FillOffer(int remaining);

    [[nodiscard]] bool isSuccessPanelOpen() const noexcept { return successOpened; }
    [[nodiscard]] bool isFailPanelOpen() const noexcept { return failOpened; }

    void Start() override;

private:
    Routine SuccessPanelRoutine(float delay);
    Routine FailPanelRoutine(float delay);
    Routine ProgressRoutine(float delay);
    Routine Section3Routine(float delay, Ref<ui::CanvasGroup> section);
    Routine LeaveRoutine(bool retry);
    void StartRewardedMoneyMultiplier();
    void HandleRewardedMoneyAddButton();
    void HandleMultiplierTexts(int currentIndex);
    void GetMultipliedMoneyAmount();
    void HandleOnMoneyVideoFinishedWatching();
    void HandleOnMoneyVideoFailedWatching();
    void HandleUIFillableRewardedAdButton();
    void HandleOnFillableVideoFinishedWatching();
    void HandleOnFillableVideoFailedWatching();
    void DeactivateFillableRewardedButton();
    void EnterSectionThree();
    void ClearPlayScreen();
    void Notice(std::string_view text);
    void PunchPlayer(float punch) const;
    void SubscribeFeedback();

    Sequence sequence, sequence2, sequence3; // the arrow swing and the two button pulses
    int progressingFrom = -1;                // the section a running progress leaves
    bool leaving = false;
    bool successOpened = false, failOpened = false;
};

} // namespace sf::game
