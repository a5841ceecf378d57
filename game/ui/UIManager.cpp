/*
 * Drives the level's panels from the start screen to the success or fail panel and out to the next
 * scene. The success panel moves through currentSectionNo 0, 1 and 2: money, unlock bar, then the
 * last section. OpenSuccessPanel shows the first, ProgressSuccessPanel steps on, and
 * progressingFrom keeps a section from being left twice. Rewarded videos report back through
 * callbacks: a watched money video moves the panel on itself, while a watched bar video brings up
 * the continue button. Routines and tweens carry the delays, and `leaving` lets a single exit
 * start.
 */
#include "game/ui/UIManager.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextPunch.h"
#include "game/core/GameManager.h"
#include "game/core/Haptics.h"
#include "game/core/LevelManager.h"
#include "game/core/SceneController.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/IncrementalManager.h"
#include "game/economy/UIFillable.h"
#include "game/player/LinearCharacterController.h"
#include "game/services/AdManager.h"
#include "game/services/Pelmora.h"
#include "game/services/QMAdvertisementManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/feedback/FloatingText.h"
#include "game/feedback/UICollectable.h"
#include "game/feedback/UISuccessPanelCurrencyCount.h"
#include "game/ui/PopUpManager.h"
#include "game/weapons/GunProgressionSlide.h"
#include "game/weapons/ParticleManager.h"

#include <algorithm>
#include <cmath>

namespace sf::game {
namespace {

constexpr float kFadeTime = 0.25f;
constexpr float kTransitionAlpha = 1.0f;
constexpr float kBackgroundAlpha = 0.8f;
const Color kZoneChosen = Colors::white;
const Color kZoneOther{0.8f, 0.8f, 0.8f, 1.0f};

// Fades a group and sets whether it takes touches.
void FadeGroup(ui::CanvasGroup& group, float alpha, float duration, bool touchable) {
    // Touches switch at once, not when the fade ends, so a group fading out stops taking taps from
    // its first frame.
    group.interactable = touchable;
    group.blocksRaycasts = touchable;
    Tweens::To(
        group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha, duration);
}

void FadeImage(ui::Image& image, const Color& to, float duration) {
    Tweens::To(
        image, [&image] { return image.color; }, [&image](Color c) { image.color = c; }, to, duration);
}

void MoveAnchoredY(Transform& t, float y, float duration, const AnimationCurve& curve) {
    ui::RectTransform& rect = ui::RectTransform::Of(t.gameObject());
    Tweens::To(
        rect, [&rect] { return rect.anchoredPosition(); }, [&rect](Vec2 p) { rect.SetAnchoredPosition(p); },
        Vec2(rect.anchoredPosition().x, y), duration)
        .SetEase(curve);
}

// A button that grows in and out with a pulse, as the video buttons do.
Sequence Pulse(Transform& t) {
    Tweens::Kill(t);
    const Sequence pulse = Tweens::CreateSequence(t.scene());
    pulse.Append(Tweens::Scale(t, 1.15f, 0.5f).SetEase(Ease::InSine))
        .Append(Tweens::Scale(t, 1.0f, 0.5f).SetEase(Ease::OutSine));
    // Targeting the transform lets a Tweens::Kill on it, as in Hide, end the pulse, which
    // otherwise loops for good.
    pulse.SetTarget(t).SetLoops(-1);
    return pulse;
}

void GrowIn(Transform& t, float delay, float duration = 0.5f) {
    Tweens::Scale(t, 1.0f, duration).SetDelay(delay);
}

void Hide(ui::Button& button) {
    // A pulse or grow-in has to go first, or it would scale the hidden button back up.
    Tweens::Kill(button.transform());
    button.interactable = false;
    button.transform().SetLocalScale(Vec3(0.0f));
}

bool VideoAvailable() {
    return AdManager::Instance() && QMAdvertisementManager::Instance().isRewardedVideoAvailable();
}

std::string Money(int amount) {
    return "<sprite=0> $" + std::to_string(amount);
}

} // namespace

// Returns the first zone whose upper bound is at or above x; the last zone takes everything
// beyond. With bounds -100, 0 and 100, x = -150 gives 0, x = 0 gives 1, since a bound belongs to
// the zone below it, and x = 500 gives 2. An empty list gives 0.
int UIManager::ZoneOf(float x, const std::vector<float>& bounds) {
    int i = 0;
    const int last = static_cast<int>(bounds.size()) - 1;
    while (i < last && x > bounds[static_cast<size_t>(i)])
        ++i;
    return i;
}

std::string UIManager::LevelLabel() {
    const LevelManager* levels = LevelManager::Instance();
    if (const int bonus = levels ? levels->PlayedBonusLevel() : 0; bonus > 0) return "BONUS LEVEL " + std::to_string(bonus);
    return "LEVEL " + std::to_string(SceneController::LevelDisplayNo());
}

// The number of steps a bar video adds. With early unlock on and a limit of 3, 2 steps left first
// give an offer of 3, which the clamp cuts to 2, so the video finishes the bar. With 5 left the
// ordinary configured offer applies, cut to what remains. A negative remainder gives 0.
int UIManager::FillOffer(int remaining) {
    const int early = RemoteConfigManager::FillableEarlyUnlockLevelCount();
    const int offer = RemoteConfigManager::FillableEarlyUnlock() && remaining <= early
                          ? early
                          : RemoteConfigManager::UiFillableOfferedLevel();
    return std::clamp(offer, 0, std::max(remaining, 0));
}

void UIManager::Start() {
    SubscribeFeedback();
}

void UIManager::Init() {
    if (ui::Text* label = levelText.Get())
        label->SetText(LevelLabel());
    // The overlay is made opaque here so the fade-out that follows has a covered screen to reveal.
    if (ui::Image* overlay = levelTransitionPanel.Get())
        overlay->color = Color(0.0f, 0.5f, 1.0f, kTransitionAlpha);
    FadeOutLevelTransitionPanel();
    noThanksVButtonAppearDelay = RemoteConfigManager::NoThanksButtonAppearDelay();
    const int analyticsLevel = GameManager::AnalyticsLevel();
    // Two level counts are checked: the shop button goes on analytics level 1, or on display level
    // 1 when the shotgun skip is on.
    const bool noShop = analyticsLevel == 1 ||
                        (RemoteConfigManager::SkipToShotgun() && SceneController::LevelDisplayNo() == 1);
    if (Transform* shop = shopButtonTransform.Get(); shop && noShop) shop->SetLocalScale(Vec3(0.0f));
    // The bonus button stays hidden through analytics level 5, or 10 with the shotgun skip.
    const int noBonusUpTo = RemoteConfigManager::SkipToShotgun() ? 10 : 5;
    if (Transform* bonus = bonusLevelButtonTransform.Get(); bonus && analyticsLevel <= noBonusUpTo)
        bonus->SetLocalScale(Vec3(0.0f));
}

void UIManager::InitUnlockBar() {
    if (UIFillable* bar = unlockBar.Get()) bar->Init();
}

void UIManager::FadeInLevelTransitionPanel() {
    if (ui::Image* overlay = levelTransitionPanel.Get())
        FadeImage(*overlay, Color(0.0f, 0.0f, 0.0f, 1.0f), kFadeTime);
}

void UIManager::FadeOutLevelTransitionPanel() {
    if (ui::Image* overlay = levelTransitionPanel.Get())
        FadeImage(*overlay, Color(0.0f, 0.0f, 0.0f, 0.0f), kFadeTime);
}

void UIManager::OpenGamePanel(float delay) {
    // The start screen's buttons belong to the moment before the run; during it they would catch drags.
    // A canvas keeps the screen's size, so its buttons shrink one by one.
    GameObject* start = startScreen.Get();
    if (!start) return;
    Transform& screen = start->transform();
    for (size_t i = 0; i < screen.childCount(); ++i)
        Tweens::Scale(screen.GetChild(i), 0.0f, 0.2f).SetDelay(delay);
}

// The start screen's label and the weapon strip make way for a panel.
void UIManager::ClearPlayScreen() {
    if (GunProgressionSlide* strip = GunProgressionSlide::Instance())
        Tweens::Scale(strip->transform(), 0.0f, 0.2f);
    if (ui::Text* label = levelText.Get()) Tweens::Scale(label->transform(), 0.0f, 0.2f);
}

void UIManager::OpenSuccessPanel(float delay) {
    StartRoutine(SuccessPanelRoutine(delay));
}

// Opens the panel in three beats: the first section, its buttons and the whole panel's fade after
// `delay`; the background, header and glow 0.1 seconds later; the headline's letters 0.33 seconds
// after that. Parts missing from the scene are skipped one by one.
Routine UIManager::SuccessPanelRoutine(float delay) {
    co_await Wait{delay};
    successOpened = true;
    ClearPlayScreen();
    if (GameManager* gm = GameManager::Instance()) gm->OnSuccessPanelOpened.Raise();
    if (ui::CanvasGroup* one = successPanelSectionOne.Get()) FadeGroup(*one, 1.0f, 0.3f, true);
    StartRewardedMoneyMultiplier();
    // Declining becomes possible later than the video, by the configured delay that Init reads, so
    // Init has to run before this.
    if (ui::Button* decline = noThanksButtonMoney.Get())
        GrowIn(decline->transform(), noThanksVButtonAppearDelay);
    if (ui::CanvasGroup* group = successPanelGroup.Get()) FadeGroup(*group, 1.0f, 0.2f, true);
    co_await Wait{0.1f};
    if (ui::Image* back = successBackground.Get())
        FadeImage(*back, Color(back->color.r, back->color.g, back->color.b, kBackgroundAlpha), 0.4f);
    if (Transform* header = successHeader.Get()) MoveAnchoredY(*header, -110.0f, 0.4f, headerDropCurve);
    if (Transform* glow = spinningGlowTranform.Get()) {
        Tweens::Scale(*glow, 1.0f, 0.4f);
        // Turns by -360 degrees every 8 seconds at even speed; a full turn ends where it began, so
        // the repeats show no jump.
        Tweens::LocalRotate(*glow, {0.0f, 0.0f, -360.0f}, 8.0f, RotateMode::AddLocal)
            .SetEase(Ease::Linear)
            .SetLoops(-1);
    }
    co_await Wait{0.33f};
    if (ui::Text* headline = levelCompletedText.Get())
        ui::TextPunch::Characters(*headline, {.stagger = 0.002f});
}

// Swings the arrow from end to end, one second each way, and has the multiplier follow it on every
// update. `sequence` is kept so that GetMultipliedMoneyAmount can stop the arrow and freeze the
// multiplier where it stands.
void UIManager::StartRewardedMoneyMultiplier() {
    Transform* arrow = rewardedMoneyMultiplierArrow.Get();
    if (!arrow) return;
    ui::RectTransform& rect = ui::RectTransform::Of(arrow->gameObject());
    auto swing = [&rect, this](float x) {
        return Tweens::To(
                   rect, [&rect] { return rect.anchoredPosition().x; },
                   [&rect](float v) {
                       rect.SetAnchoredPosition({v, rect.anchoredPosition().y});
                   },
                   x, 1.0f)
            .SetEase(rewardedMoneyArrowCurve)
            .OnUpdate([this] { HandleRewardedMoneyAddButton(); });
    };
    sequence = Tweens::CreateSequence(scene());
    sequence.Append(swing(kArrowReach)).Append(swing(-kArrowReach));
    sequence.SetTarget(*this).SetLoops(-1);
    HandleRewardedMoneyAddButton();
    if (ui::Button* video = rewardedAdButtonMoney.Get()) sequence2 = Pulse(video->transform());
}

// Turns the arrow's x into a zone and the zone into a multiplier with its labels. It runs on every
// update of the swing but does its work when the zone changes, so the phone buzzes once per
// crossing rather than once a frame.
void UIManager::HandleRewardedMoneyAddButton() {
    const Transform* arrow = rewardedMoneyMultiplierArrow.Get();
    if (!arrow || multiplierBounds.empty()) return;
    const int i = ZoneOf(ui::RectTransform::Of(arrow->gameObject()).anchoredPosition().x, multiplierBounds);
    if (i == lastMultiplierBoundIndex) return;
    multiplierToGain = MultiplierOfZone(i);
    if (ui::Text* text = rewardedAdButtonMultiplierText.Get())
        text->SetText("x" + std::to_string(multiplierToGain));
    // The amount fixed when the level finished: the pool itself is empty once it is banked.
    const UISuccessPanelCurrencyCount* display = UISuccessPanelCurrencyCount::Instance();
    const CurrencyManager* currency = CurrencyManager::Instance();
    const int base = display    ? display->amountToDisplay()
                     : currency ? currency->GetMultipliedTemporaryCurrencyCount()
                                : 0;
    if (ui::Text* text = rewardedAdButtonMoneyText.Get()) text->SetText(Money(base * multiplierToGain));
    // The zones run one ahead of the labels: zone 1 lights label 0, and zone 0 lights none.
    HandleMultiplierTexts(i - 1);
    lastMultiplierBoundIndex = i;
    Haptics::Light();
}

void UIManager::HandleMultiplierTexts(int currentIndex) {
    for (size_t k = 0; k < multplierTexts.size(); ++k) {
        ui::Text* label = multplierTexts[k].Get();
        if (!label) continue;
        // A scaling still running from the previous zone is stopped so it cannot undo the new one.
        Tweens::Kill(label->transform());
        Tweens::Kill(*label);
        const bool chosen = static_cast<int>(k) == currentIndex;
        Tweens::Scale(label->transform(), chosen ? 1.25f : 1.0f, 0.1f);
        label->color = chosen ? kZoneChosen : kZoneOther;
    }
}

// Returns no amount: it stops the arrow's swing and the video button's pulse, which leaves
// multiplierToGain at its last value.
void UIManager::GetMultipliedMoneyAmount() {
    sequence.Kill();
    sequence2.Kill();
}

void UIManager::OpenRewardedVideoMoney() {
    // progressingFrom equal to 0 means section one is already on its way out, so no video can
    // start in the gap before currentSectionNo changes.
    if (currentSectionNo != 0 || progressingFrom == 0) return;
    // The arrow stops before the video, so the multiplier paid is the one on show at the tap.
    GetMultipliedMoneyAmount();
    // This object may be gone when the video ends, so the callbacks find it again through the Ref
    // and do nothing without it.
    const Ref<UIManager> self(*this);
    if (VideoAvailable())
        AdManager::Instance()->ShowRewarded(
            [self] {
                if (UIManager* ui = self.Get()) ui->HandleOnMoneyVideoFinishedWatching();
            },
            [self] {
                if (UIManager* ui = self.Get()) ui->HandleOnMoneyVideoFailedWatching();
            });
    else
        Notice("Ad not ready.");
    Pelmora::Event("rewarded_video_button_money_tapped", GameManager::AnalyticsLevel(),
                   Params::New().Set("multiplier_amount", multiplierToGain));
}

// Pays m times the base in two parts. With a base of 100 and a multiplier of 4 the display goes to
// 400; extra is three quarters of that, 300, and is paid here, while ProgressRoutine awards the
// base. The display must be multiplied first, since extra is worked out from its new amount.
void UIManager::HandleOnMoneyVideoFinishedWatching() {
    const int m = std::max(multiplierToGain, 1);
    int shown = 0;
    if (UISuccessPanelCurrencyCount* display = UISuccessPanelCurrencyCount::Instance()) {
        display->AssignCurrencyAmount(display->amountToDisplay() * m);
        shown = display->amountToDisplay();
        display->AssignCurrencyCount();
    }
    // On top of the base that leaving section one awards: m times the base in all.
    const int extra = CurrencyManager::Truncate(static_cast<float>(m - 1) / static_cast<float>(m) *
                                                static_cast<float>(shown));
    CurrencyManager* currency = CurrencyManager::Instance();
    if (currency) currency->AddCurrencyCount(extra);
    if (UICollectable* coins = UICollectable::Instance()) coins->LaunchClaimMoneyAnimation();
    const int total = currency ? currency->GetSumCurrencyCount() : 0;
    const int level = GameManager::AnalyticsLevel();
    Pelmora::Event(
        "money_multiplied_with_rewarded_video", level,
        Params::New().Set("multiplier_amount", m).Set("gained_extra_money", extra).Set("total_money", total));
    Pelmora::Transaction("money", level, extra, total, "money_gained_on_rv_money_multiplier");
    Pelmora::Event("rewarded_video_button_money_finished_watching", level,
                   Params::New().Set("multiplier_amount", m));
    // The panel moves on by itself from here, so both buttons of the section are taken off the
    // screen first.
    if (ui::Button* decline = noThanksButtonMoney.Get()) Hide(*decline);
    if (ui::Button* video = rewardedAdButtonMoney.Get()) Hide(*video);
    ProgressSuccessPanel(2.2f);
}

void UIManager::HandleOnMoneyVideoFailedWatching() {
    Pelmora::Event("rewarded_video_button_money_failed_watching", GameManager::AnalyticsLevel(),
                   Params::New().Set("multiplier_amount", multiplierToGain));
    Notice("Ad didn't watched properly.");
}

void UIManager::ProgressSuccessPanel(float delay) {
    // Forward only, and once per section: a second tap must not award the money twice.
    if (currentSectionNo >= 2 || progressingFrom == currentSectionNo) return;
    // Set before the routine starts, because currentSectionNo itself changes after the delay;
    // until then this is what turns a second tap away.
    progressingFrom = currentSectionNo;
    StartRoutine(ProgressRoutine(delay));
}

// Leaves section one for the bar, or for section three when there is no bar to fill, and leaves
// the bar for section three. The base money is awarded before the first wait; the section number
// moves after it.
Routine UIManager::ProgressRoutine(float delay) {
    if (currentSectionNo == 0) {
        if (UICollectable* coins = UICollectable::Instance()) coins->LaunchClaimMoneyAnimation();
        if (CurrencyManager* currency = CurrencyManager::Instance())
            currency->AwardPlayerTheCollectedTemporaryCurrency();
        co_await Wait{delay};
        if (ui::CanvasGroup* one = successPanelSectionOne.Get())
            FadeGroup(*one, 0.0f, sectionTransitionDuration, false);
        GetMultipliedMoneyAmount();
        const UIFillable* bar = unlockBar.Get();
        if (!bar || bar->skipUIFillable) {
            // Without a bar, or with one set to be skipped, section two is passed over and the
            // number goes from 0 straight to 2.
            EnterSectionThree();
            currentSectionNo = 2;
        } else {
            if (ui::CanvasGroup* two = successPanelSectionTwo.Get())
                FadeGroup(*two, 1.0f, sectionTransitionDuration, true);
            currentSectionNo = 1;
            // This level's own step goes in before the offer, which is worked out from the steps
            // still remaining.
            unlockBar->AddProgression(1);
            HandleUIFillableRewardedAdButton();
        }
        if (IncrementalManager* upgrades = IncrementalManager::Instance()) upgrades->HandleAffordability();
        co_await Wait{sectionTransitionDuration};
    } else if (currentSectionNo == 1) {
        co_await Wait{delay};
        if (ui::CanvasGroup* two = successPanelSectionTwo.Get())
            FadeGroup(*two, 0.0f, sectionTransitionDuration, false);
        EnterSectionThree();
        if (IncrementalManager* upgrades = IncrementalManager::Instance()) upgrades->HandleAffordability();
        currentSectionNo += 1;
    }
}

// Decides what section two offers. With nothing remaining it goes straight to the continue button;
// otherwise the video button pulses and the decline button grows in later. The label says NOW!
// when the offer covers what remains, or else gives its share of the whole bar: 2 steps of 8
// needed show +%25.
void UIManager::HandleUIFillableRewardedAdButton() {
    const UIFillable* bar = unlockBar.Get();
    if (!bar) return;
    const int need = bar->NeededFillCount();
    const int remaining = bar->RemainingSteps();
    currentFillableIndex = bar->currentFillableDataIndex;
    fillOffer = FillOffer(remaining);
    if (remaining == 0) {
        DeactivateFillableRewardedButton();
        return;
    }
    // The added sectionTransitionDuration covers the section's own fade-in, so the configured
    // delay counts from when the section is fully shown.
    if (ui::Button* decline = noThanksButtonPercentage.Get())
        GrowIn(decline->transform(), noThanksVButtonAppearDelay + sectionTransitionDuration);
    if (ui::Button* video = rewardedAdButtonPercentage.Get()) sequence3 = Pulse(video->transform());
    if (ui::Text* label = rewardedAdButtonPercentageText.Get()) {
        if (fillOffer == remaining)
            label->SetText("UNLOCK\n<size=60><color=#A0DDFF>NOW!</color></size>");
        else
            label->SetText("+%" + std::to_string(need > 0 ? fillOffer * 100 / need : 0));
    }
}

void UIManager::OpenRewardedVideoFillable() {
    if (currentSectionNo != 1) return;
    const Ref<UIManager> self(*this);
    if (VideoAvailable())
        AdManager::Instance()->ShowRewarded(
            [self] {
                if (UIManager* ui = self.Get()) ui->HandleOnFillableVideoFinishedWatching();
            },
            [self] {
                if (UIManager* ui = self.Get()) ui->HandleOnFillableVideoFailedWatching();
            });
    else
        Notice("Ad not ready.");
    const UIFillable* bar = unlockBar.Get();
    // Stays 0 without a bar, and the percentage below is then reported as 0 instead of dividing by
    // zero.
    const int need = bar ? bar->NeededFillCount() : 0;
    Pelmora::Event("rewarded_video_button_percentage_tapped", GameManager::AnalyticsLevel(),
                   Params::New()
                       .Set("offered_fill_amount", fillOffer)
                       .Set("offered_fill_percentage", need > 0 ? fillOffer * 100 / need : 0));
}

void UIManager::HandleOnFillableVideoFinishedWatching() {
    UIFillable* bar = unlockBar.Get();
    // Read before the bar moves on, so the event below reports the share that was offered even if
    // adding progression changes the count.
    const int need = bar ? bar->NeededFillCount() : 0;
    if (bar) bar->AddProgression(fillOffer);
    // The bar is worked out from the level number at every start: both must grow together.
    if (SceneController* controller = SceneController::Instance()) controller->IncrementLevelNo(fillOffer);
    DeactivateFillableRewardedButton();
    Pelmora::Event("rewarded_video_button_percentage_finished_watching", GameManager::AnalyticsLevel(),
                   Params::New()
                       .Set("offered_fill_amount", fillOffer)
                       .Set("offered_fill_percentage", need > 0 ? fillOffer * 100 / need : 0));
}

void UIManager::HandleOnFillableVideoFailedWatching() {
    const UIFillable* bar = unlockBar.Get();
    const int need = bar ? bar->NeededFillCount() : 0;
    // A failed video does not hold the player in this section: the panel moves on after a second,
    // and progressingFrom turns away another request for the same step meanwhile.
    ProgressSuccessPanel(1.0f);
    DeactivateFillableRewardedButton();
    Pelmora::Event("rewarded_video_button_percentage_failed_watching", GameManager::AnalyticsLevel(),
                   Params::New()
                       .Set("offered_fill_amount", fillOffer)
                       .Set("offered_fill_percentage", need > 0 ? fillOffer * 100 / need : 0));
}

// Ends the offer, whether it was taken, failed or had nothing left to fill, and puts the continue
// button in its place.
void UIManager::DeactivateFillableRewardedButton() {
    sequence3.Kill();
    if (ui::Button* video = rewardedAdButtonPercentage.Get()) Hide(*video);
    if (ui::Button* decline = noThanksButtonPercentage.Get()) Hide(*decline);
    if (ui::Button* next = percentageContinueButton.Get()) {
        next->interactable = true;
        next->transform().SetLocalScale(Vec3(1.0f));
    }
}

// Fades section three in and, once the fade is over, hands it to HandleSuccessPanelSection3. On
// level indexes 3, 6, 9 and so on it takes no touches yet, because a pop-up is due;
// Section3Routine gives them back. Index 0 is exempt from that wait.
void UIManager::EnterSectionThree() {
    ui::CanvasGroup* three = successPanelSectionThree.Get();
    if (!three) return;
    const LevelManager* levels = LevelManager::Instance();
    const int index = levels ? levels->GetCurrentLevelIndex() : 0;
    const bool waits = index != 0 && index % 3 == 0;
    FadeGroup(*three, 1.0f, sectionTransitionDuration, !waits);
    Tweens::DelayedCall(scene(), sectionTransitionDuration, [this, section = Ref<ui::CanvasGroup>(*three)] {
        if (ui::CanvasGroup* group = section.Get()) HandleSuccessPanelSection3(0.35f, *group);
    }).SetTarget(*this);
}

void UIManager::HandleSuccessPanelSection3(float delay, ui::CanvasGroup& section) {
    StartRoutine(Section3Routine(delay, Ref<ui::CanvasGroup>(section)));
}

Routine UIManager::Section3Routine(float delay, Ref<ui::CanvasGroup> section) {
    co_await Wait{delay};
    if (ui::CanvasGroup* group = section.Get()) {
        // Touches come back before the pop-up opens, whether or not they were held back.
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    const LevelManager* levels = LevelManager::Instance();
    if (PopUpManager* popUps = PopUpManager::Instance(); popUps && levels && levels->GetCurrentLevelIndex() % 3 == 0)
        popUps->OpenPopUp(0, PopUpType::DamageRangeBundle);
}

void UIManager::OpenFailPanel(float delay) {
    StartRoutine(FailPanelRoutine(delay));
}

Routine UIManager::FailPanelRoutine(float delay) {
    co_await Wait{delay};
    failOpened = true;
    GameObject* panel = failPanel.Get();
    if (!panel) co_return;
    if (ui::CanvasGroup* group = failPanelGroup.Get()) FadeGroup(*group, 1.0f, 0.2f, true);
    ClearPlayScreen();
    if (GameManager* gm = GameManager::Instance()) gm->OnFailPanelOpened.Raise();
    if (ui::Image* back = failBackground.Get())
        FadeImage(*back, Color(back->color.r, back->color.g, back->color.b, kBackgroundAlpha), 0.4f);
    // Low enough to clear the money counter, which stays on top at the screen's right.
    if (Transform* header = failHeader.Get()) MoveAnchoredY(*header, -500.0f, 0.4f, headerDropCurve);
    // Child 0 is the header; the one after it waits for the header, the rest grow at once.
    const Transform& root = panel->transform();
    for (size_t i = 1; i < root.childCount(); ++i)
        GrowIn(root.GetChild(i), i == 1 ? 0.4f : 0.0f, 0.4f);
}

void UIManager::OpenShop() {
    Pelmora::Event("shop_opened_on_level_start", GameManager::AnalyticsLevel());
    if (SceneController* controller = SceneController::Instance()) controller->LoadScene("Shop");
}

void UIManager::OpenBonusLevelsPanel() {
    ui::CanvasGroup* group = bonuslevelsCanvasGroup.Get();
    if (!group) return;
    Tweens::Kill(*group); // a closing fade must not switch touches off after this
    FadeGroup(*group, 1.0f, 0.2f, true);
}

void UIManager::CloseBonusLevelsPanel() {
    ui::CanvasGroup* group = bonuslevelsCanvasGroup.Get();
    if (!group) return;
    Tweens::Kill(*group);
    // It keeps taking touches until it has faded, so a tap meant for it does not reach the screen below.
    Tweens::To(
        *group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, 0.2f)
        .OnComplete([group] {
            group->interactable = false;
            group->blocksRaycasts = false;
        });
}

void UIManager::Retry() {
    // Shared with Continue, so whichever is asked for first wins and the other does nothing.
    if (leaving) return;
    leaving = true;
    StartRoutine(LeaveRoutine(true));
}

void UIManager::Continue() {
    // Moving on twice would count the shown level up twice.
    if (leaving) return;
    leaving = true;
    StartRoutine(LeaveRoutine(false));
}

// Moving on goes through NextScene and leaves this overlay alone. A retry fades to black here and
// waits the 0.25 seconds of the fade, so that the reload happens behind full cover.
Routine UIManager::LeaveRoutine(bool retry) {
    if (SceneController* controller = SceneController::Instance(); controller && !retry) {
        controller->NextScene(0.0f); // it covers the screen itself
        co_return;
    }
    FadeInLevelTransitionPanel();
    co_await Wait{kFadeTime};
    if (SceneController* controller = SceneController::Instance()) controller->RetryScene();
}

void UIManager::Notice(std::string_view text) {
    if (FloatingText* notices = FloatingText::Instance())
        notices->LaunchScreenPos(text, FloatingText::kRefusal, {0.0f, 0.0f});
}

void UIManager::PunchPlayer(float punch) const {
    const LinearCharacterController* runner = LinearCharacterController::Instance();
    Transform* character = runner ? runner->player.Get() : nullptr;
    if (!character) return;
    // Finishes a punch still running rather than cutting it short, so the new one starts from the
    // character's resting scale and quick taps do not leave it stretched.
    Tweens::Complete(*character);
    Tweens::PunchScale(*character, Vec3(punch), 0.3f, 10.0f, 1.0f);
}

void UIManager::SubscribeFeedback() {
    if (IncrementalManager* upgrades = IncrementalManager::Instance())
        upgrades->OnNotice.Subscribe([this](std::string_view text) { Notice(text); });
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->OnIncomeUpgraded.Subscribe([this] {
        // The character is found when the upgrade happens, so it need not exist yet when the
        // handlers are hooked up.
        const LinearCharacterController* runner = LinearCharacterController::Instance();
        const Transform* character = runner ? runner->player.Get() : nullptr;
        if (ParticleManager* particles = ParticleManager::Instance(); particles && character)
            particles->Launch(2, character->position() + Vec3(0.0f, 1.0f, 0.0f), 1.0f);
        PunchPlayer(0.2f);
    });
    gm->OnDamageUpgraded.Subscribe([this] { PunchPlayer(0.1f); });
    gm->OnRangeUpgraded.Subscribe([this] { PunchPlayer(0.1f); });
}

} // namespace sf::game
