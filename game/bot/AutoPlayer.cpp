/*
 * Plays the game through its touch input: Update decides what the finger should do, and Feed turns
 * that into pointer events. They share wantDown and wanted for the steering finger, and tapPhase
 * and tapPoint for a single tap, while down and position record what was really sent. An open
 * offer or revive countdown comes first; otherwise the game state chooses between starting,
 * steering and pressing panels. LeaveLevel reports a finished level and either taps on to the next
 * or ends the run through Stop, which logs the reason and quits.
 */
#include "game/bot/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Extentions.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SceneController.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/IncrementalManager.h"
#include "game/levelend/Finish.h"
#include "game/player/LinearCharacterController.h"
#include "game/services/QMAdvertisementManager.h"
#include "game/ui/DamageDangeBundlePopUp.h"
#include "game/ui/FortuneWheel.h"
#include "game/ui/PopUp.h"
#include "game/ui/PopUpManager.h"
#include "game/ui/RevivePanel.h"
#include "game/ui/TemporaryUIObject.h"
#include "game/ui/UIManager.h"

namespace sf::game {
namespace {

std::string OneDecimal(float value) { return Extentions::FormatFloat(value, "0.0"); }

// "none", or each offer of the level with what became of it: "LuckySpin:taken,WeaponSkin:declined".
std::string OffersShown() {
    const PopUpManager* popUps = PopUpManager::Instance();
    if (!popUps || popUps->shownOffers.empty()) return "none";
    std::string text;
    for (const ShownOffer& offer : popUps->shownOffers) {
        if (!text.empty()) text += ',';
        // A pop-up that no longer exists counts as declined.
        const PopUp* popUp = offer.popUp.Get();
        text += std::string(ToString(offer.type)) + (popUp && popUp->rewarded ? ":taken" : ":declined");
    }
    return text;
}

// What the runner brought to the level end; a run that never got there brought none.
int StickmenAtLevelEnd() {
    const Finish* finish = Finish::Instance();
    return finish ? std::max(0, finish->stickmenAtCrossing()) : 0;
}

// Falls back on the stored balance where no currency manager exists.
int Balance() {
    const CurrencyManager* currency = CurrencyManager::Instance();
    return currency ? currency->GetCurrencyCount() : Prefs::GetInt("CurrencyCount", 0);
}

} // namespace

void AutoPlayer::Awake() {
    ahead.reserve(RoadScanner::kReserved);
    progressTime = Time::time();
    startTime = progressTime;
    balanceAtStart = Prefs::GetInt("CurrencyCount", 0);
    // The video of the unlock bar moves the level numbers on within the level: report the one played.
    const SceneController* controller = SceneController::Instance();
    levelPlayed = controller ? controller->levelNo : 0;
}

void AutoPlayer::OnEnable() { Input::SetSource(this); }

// Input was handed a plain pointer to this object, so it has to be withdrawn before the object
// goes.
void AutoPlayer::OnDisable() { Input::SetSource(nullptr); }

// Puts the press on the side away from the coming travel, which is given in screen widths, so that
// the drag is centred on the screen. A travel of 0.4 presses at 0.3 and ends at 0.7. The clamp
// keeps the press between kEdge and 1 - kEdge.
Vec2 AutoPlayer::PressPoint(float travel) {
    const float fraction = 0.5f - 0.5f * std::clamp(travel, -(1.0f - 2.0f * kEdge), 1.0f - 2.0f * kEdge);
    return {fraction * static_cast<float>(Input::screenWidth()), kFingerHeight * static_cast<float>(Input::screenHeight())};
}

void AutoPlayer::Update() {
    if (hasStopped) return;
    const GameManager* gm = GameManager::Instance();
    const GameState state = gm ? gm->gameState : GameState::Standby;
    // Either one being open takes the whole frame: no steering beneath it and no stall check.
    if (PlayOffer() || PlayRevive()) return;
    switch (state) {
    case GameState::Standby: WaitForStart(); break;
    case GameState::Playing:
    case GameState::LevelEnd: Steer(); break;
    case GameState::Success:
    // Returns without WatchProgress, because a runner standing still is expected here; PlayPanels
    // and AwaitOutcome have time limits of their own.
    case GameState::Fail: PlayPanels(state); return;
    }
    WatchProgress();
}

// Returns true for as long as an offer is open, even when there is nothing to press yet, so that
// Update leaves the rest alone.
bool AutoPlayer::PlayOffer() {
    const PopUpManager* popUps = PopUpManager::Instance();
    if (!popUps || !popUps->isOpen()) return false;
    wantDown = false;
    progressTime = Time::time(); // an offer is no stall
    const PopUp* popUp = popUps->currentPopUp.Get();
    // A tap needs the steering finger lifted first, which Feed does after wantDown has been
    // cleared above.
    if (down || tapPhase != 0 || QMAdvertisementManager::Instance().isPlaying() || !popUp) return true;
    // The choice is drawn once for each new pop-up. Drawn every frame, it would sooner or later
    // come out as a yes.
    if (popUp != offerSeen) {
        offerSeen = popUp;
        offerTime = Time::time();
        takeOffer = Random::value() < kVideoChance;
    }
    if (Time::time() - offerTime < kReadSeconds) return true;
    if (Time::time() - offerTime >= kPanelSeconds) {
        Stop(std::string("the ") + std::string(ToString(popUp->popUpType)) + " offer offered no way on within " +
             OneDecimal(kPanelSeconds) + " s");
        return true;
    }
    // A wheel has to be spun before its offer can be answered. A wheel without an offer section is
    // not waited for.
    if (const FortuneWheel* wheel = popUp->gameObject().GetComponentInChildren<FortuneWheel>()) {
        if (!wheel->hasSpun()) {
            TapIfReady(wheel->spinButton.Get());
            return true;
        }
        const ui::CanvasGroup* bundle = wheel->offerSectionCanvasGroup.Get();
        if (bundle && !bundle->interactable) return true; // still turning
    }
    const ui::Button* video = popUp->rewardedButton.Get();
    // On its second stage this pop-up has a video button of its own, which replaces the common
    // one.
    if (const auto* bundle = popUp->gameObject().GetComponent<DamageDangeBundlePopUp>(); bundle && bundle->isOnSecondStage())
        video = bundle->rewardedButton2.Get();
    // A video button that is not ready falls through to the decline, so wanting the video never
    // blocks the way on.
    if (takeOffer && TapIfReady(video)) return true;
    TapIfReady(popUp->loseItButton.Get());
    return true;
}

// Returns true while the countdown is handled here. A bot without a session is treated like the
// careful one.
bool AutoPlayer::PlayRevive() {
    // The careful bot lets the countdown run out: the levels are measured without revivals.
    if (!session || session->skill() == BotSkill::Careful) return false;
    const RevivePanel* revive = RevivePanel::Instance();
    if (!revive || !revive->isCounting()) {
        reviveSeen = false;
        return false;
    }
    wantDown = false;
    progressTime = Time::time(); // the countdown is no stall, nor yet the outcome
    // PlayPanels then starts its time limit, and LevelSeconds takes its end, only once the
    // countdown is over.
    outcomeTime = -1.0f;
    if (down || tapPhase != 0 || QMAdvertisementManager::Instance().isPlaying()) return true;
    if (!reviveSeen) {
        reviveSeen = true;
        reviveTime = Time::time();
        takeRevive = Random::value() < kVideoChance;
    }
    if (Time::time() - reviveTime < kReadSeconds) return true;
    if (takeRevive && TapIfReady(revive->rewardedButton.Get())) {
        takeRevive = false; // once: a video that brought nothing leaves the decline
        return true;
    }
    TapIfReady(revive->declineButton.Get());
    return true;
}

void AutoPlayer::WaitForStart() {
    if (const LevelManager* levels = LevelManager::Instance(); levels && !levels->loadError().empty()) {
        Stop("the level did not load: " + levels->loadError());
        return;
    }
    const TemporaryUIObject* overlay = scene().Find<TemporaryUIObject>();
    // Without an unused overlay there is nothing to press. The stall limit in WatchProgress still
    // ends a wait that leads nowhere.
    if (!overlay || overlay->used()) return;
    // The press that starts the level stays down: the runner takes it as the start of its drag.
    wantDown = true;
    wanted = PressPoint(0.0f);
}

// Reads the runner and the road ahead, lets the planner choose a sideways target and converts it
// to a finger position. Without a runner, or a view of it, the finger stays as it was.
void AutoPlayer::Steer() {
    const LinearCharacterController* runner = LinearCharacterController::Instance();
    RunnerView view;
    if (!runner || !scanner.ReadRunner(view)) return;
    scanner.ReadAhead(view, RoadPlanner::kLookAhead, ahead);
    // The slips alter the view and the road before planning, so the planner works in good faith
    // from what a distracted player would have seen.
    if (session) session->mistakes().Apply(view, ahead);
    // A plan is kept while it still holds and made anew only when the road or the runner no longer
    // fits it.
    if (!plan.Holds(view, ahead)) plan.Make(view, ahead);
    const float target = plan.Choose(view, ahead);
    const float perWidth = std::max(runner->dragMultiplier, 1e-3f); // units of sideways travel per screen width
    // The first frame only presses, at a point that leaves room for the drag. Feed notes where
    // finger and runner were at that moment, and later frames steer from there.
    if (!down) {
        wantDown = true;
        wanted = PressPoint((target - view.x) / perWidth);
        return;
    }
    // The runner's target follows the finger's travel since the press, times the drag multiplier.
    const float fraction = pressFraction + (target - view.rigX - runner->xOffset - pressRunnerX) / perWidth;
    // With a drag multiplier of 10, a press at 0.5 and a target 2 units to the side of where the
    // runner was at the press, the fraction is 0.7. The clamp keeps the finger off the screen's
    // edges.
    const float reachable = std::clamp(fraction, kEdge, 1.0f - kEdge);
    const float x = reachable * static_cast<float>(Input::screenWidth());
    // Lifts only when the finger has come within half a pixel of the limit, so the reach that is
    // left gets used first.
    if (reachable != fraction && std::abs(position.x - x) < 0.5f) {
        wantDown = false; // at the screen's edge: lift and grip again where the drag fits, as a thumb does
        return;
    }
    wanted = {x, position.y};
}

// Used where there is no UIManager and so no panel to press: the run ends a fixed time after the
// outcome is first seen.
void AutoPlayer::AwaitOutcome(GameState outcome) {
    wantDown = false;
    if (outcomeTime < 0.0f) outcomeTime = Time::time();
    if (Time::time() - outcomeTime >= kOutcomeSeconds) Stop(std::string("the level ended: ") + ToString(outcome));
}

void AutoPlayer::PlayPanels(GameState outcome) {
    wantDown = false;
    if (!UIManager::Instance()) {
        AwaitOutcome(outcome);
        return;
    }
    // A negative time means the outcome has not been seen yet.
    if (outcomeTime < 0.0f) outcomeTime = Time::time();
    if (Time::time() - outcomeTime >= kPanelSeconds) {
        Stop("the panels offered no way on within " + OneDecimal(kPanelSeconds) + " s");
        return;
    }
    // One tap at a time, with the steering finger lifted, and never into a playing video.
    if (down || tapPhase != 0 || QMAdvertisementManager::Instance().isPlaying()) return;
    const UIManager& ui = *UIManager::Instance();
    // A player reads a panel before pressing on it.
    if (!ui.isSuccessPanelOpen() && !ui.isFailPanelOpen()) return;
    // The reading time starts when a panel is open, not at the outcome, which can come earlier.
    if (panelTime < 0.0f) panelTime = Time::time();
    if (Time::time() - panelTime < kReadSeconds) return;
    if (outcome == GameState::Fail)
        LeaveLevel(outcome, ui.retryButton.Get());
    else
        PlaySuccessPanel();
}

// Called again each frame and follows the section the panel itself is showing. The second section
// may offer a plain continue button, which is tried before the video and its decline.
void AutoPlayer::PlaySuccessPanel() {
    const UIManager& ui = *UIManager::Instance();
    switch (ui.currentSectionNo) {
    case 0: VideoOrDecline(0, ui.rewardedAdButtonMoney.Get(), ui.noThanksButtonMoney.Get()); break;
    case 1:
        if (!TapIfReady(ui.percentageContinueButton.Get()))
            VideoOrDecline(1, ui.rewardedAdButtonPercentage.Get(), ui.noThanksButtonPercentage.Get());
        break;
    default: {
        const ui::CanvasGroup* three = ui.successPanelSectionThree.Get();
        if (!three || !three->interactable) break;
        if (!gainedKnown) {
            // Taken before an upgrade is bought, or its price would be missing from the money the
            // level brought.
            gained = Balance() - balanceAtStart;
            gainedKnown = true;
        }
        if (!bought) {
            // Set whether or not anything can be bought, so there is one try; the following frames
            // go on to leave the level.
            bought = true;
            if (TapIfReady(AffordableUpgrade())) break;
        }
        LeaveLevel(GameState::Success, ui.continueButton.Get());
    }
    }
}

// The choice is negative until drawn, then 1 for the video or 0 for the decline. Keeping it per
// section stops the repeated calls from drawing again.
void AutoPlayer::VideoOrDecline(int section, const ui::Button* video, const ui::Button* decline) {
    int& choice = videoChoice[section];
    if (choice < 0) choice = Random::value() < kVideoChance ? 1 : 0;
    if (choice == 1 && TapIfReady(video)) {
        choice = 0; // once: if it brings nothing, the decline is the way on
        return;
    }
    TapIfReady(decline);
}

const ui::Button* AutoPlayer::AffordableUpgrade() const {
    const IncrementalManager* upgrades = IncrementalManager::Instance();
    if (!upgrades) return nullptr;
    const ui::Button* cheapest = nullptr;
    // One above the balance, so a price equal to all the money still passes. With 100 in hand and
    // prices of 100, 80 and 80, the first 80 is chosen.
    int lowest = Balance() + 1;
    for (int k = 0; k < IncrementalManager::kKinds; ++k) {
        const auto kind = static_cast<IncrementalKind>(k);
        if (upgrades->isRewardedAd(kind) || upgrades->isMaxed(kind) || upgrades->price(kind) >= lowest) continue;
        lowest = upgrades->price(kind);
        cheapest = upgrades->buttons[static_cast<size_t>(k)].button.Get();
    }
    return cheapest;
}

// Only prepares the tap: true means that Feed will press and release in later calls. A button
// scaled below 0.99, such as one still growing into view, is not ready.
bool AutoPlayer::TapIfReady(const ui::Button* button) {
    if (!button || !button->IsInteractable() || button->transform().localScale().x < 0.99f) return false;
    const auto corners = ui::RectTransform::Of(button->gameObject()).GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the button's centre.
    tapPoint = {0.5f * (corners[0].x + corners[2].x), 0.5f * (corners[0].y + corners[2].y)};
    tapPhase = 1;
    return true;
}

void AutoPlayer::LeaveLevel(GameState outcome, const ui::Button* way) {
    // Makes the same test as TapIfReady before anything else, because the report and the count
    // below must happen once, and only when the button can really be pressed.
    if (leftLevel || !way || !way->IsInteractable() || way->transform().localScale().x < 0.99f) return;
    leftLevel = true;
    // Still unknown after a failure, where the success panel never measured it.
    if (!gainedKnown) gained = Balance() - balanceAtStart;
    Log::Info("level: no=" + std::to_string(levelPlayed) +
              " shown=" + std::to_string(SceneController::LevelDisplayNo()) + " state=" + ToString(outcome) +
              " money=" + std::to_string(gained) + " balance=" + std::to_string(Balance()) +
              " offer=" + OffersShown() + " stickmen=" + std::to_string(StickmenAtLevelEnd()) +
              " seconds=" + OneDecimal(LevelSeconds()));
    // Without a session a fresh one of a single level stands in, so the run ends here after this
    // level.
    AutoPlaySession one;
    AutoPlaySession& played = session ? *session : one;
    if (played.FinishLevel(outcome)) {
        Stop("played " + std::to_string(played.finished()) + (played.finished() == 1 ? " level" : " levels"));
        return;
    }
    TapIfReady(way);
}

// Zero when the outcome was never timed, or was timed before the level started.
float AutoPlayer::LevelSeconds() const {
    const GameManager* gm = GameManager::Instance();
    return gm && outcomeTime >= gm->levelStartTime ? outcomeTime - gm->levelStartTime : 0.0f;
}

void AutoPlayer::WatchProgress() {
    const LinearCharacterController* runner = LinearCharacterController::Instance();
    const Transform* character = runner ? runner->player.Get() : nullptr;
    const float z = character ? scanner.ToRoad(character->position()).z : 0.0f;
    // Progress counts in steps of more than half a unit past the furthest point so far, so
    // trembling on the spot or moving back does not put off the stall limit.
    if (z > progressZ + 0.5f) {
        progressZ = z;
        progressTime = Time::time();
    }
    const GameManager* gm = GameManager::Instance();
    const Finish* finish = Finish::Instance();
    // Crossing the finish may hand the runner to a level-end run that carries it far on: only a
    // runner still running on its own has missed the end.
    const bool runningOnItsOwn = runner && runner->enabled() && gm && gm->gameState == GameState::Playing;
    if (runningOnItsOwn && finish && z > scanner.ToRoad(finish->transform().position()).z + kPastFinish)
        Stop("the runner passed the finish and the level did not end");
    else if (Time::time() - progressTime >= kStallSeconds)
        Stop("nothing moved on for " + OneDecimal(kStallSeconds) + " s");
    else if (Time::time() - startTime >= kLongestLevel)
        Stop("the level did not end within " + OneDecimal(kLongestLevel) + " s");
}

// Only the first reason is kept. Clearing wantDown lets Feed still lift a finger that is down.
void AutoPlayer::Stop(const std::string& why) {
    if (hasStopped) return;
    hasStopped = true;
    reason = why;
    wantDown = false;
    const LinearCharacterController* runner = LinearCharacterController::Instance();
    const Transform* character = runner ? runner->player.Get() : nullptr;
    const Finish* finish = Finish::Instance();
    Log::Info("autoplay: stopped, " + why + "; runner at z=" + OneDecimal(character ? character->position().z : 0.0f) +
              (finish ? ", finish at z=" + OneDecimal(finish->transform().position().z) : std::string(", no finish")));
    Application::Quit();
}

// Sends at most one event per call. Taps and steering use the same finger, so a tap asked for
// while the finger is down takes three calls once wantDown is cleared: lift, press, release. Press
// and release always fall in separate calls.
void AutoPlayer::Feed(InputQueue& queue, std::int64_t, float) {
    if (tapPhase == 1 && !down) {
        queue.PointerDown(kFinger, tapPoint);
        tapPhase = 2;
    } else if (tapPhase == 2) {
        queue.PointerUp(kFinger, tapPoint);
        tapPhase = 0;
    } else if (wantDown && !down) {
        down = true;
        position = wanted;
        queue.PointerDown(kFinger, position);
        const int width = Input::screenWidth();
        // Together with pressRunnerX this is the origin of the drag that Steer measures from, so
        // both are taken at the very press. A screen without width counts as pressed in the
        // middle.
        pressFraction = width > 0 ? position.x / static_cast<float>(width) : 0.5f;
        const LinearCharacterController* runner = LinearCharacterController::Instance();
        pressRunnerX = runner ? runner->GetXPos() : 0.0f;
    } else if (!wantDown && down) {
        down = false;
        queue.PointerUp(kFinger, position);
    } else if (down && wanted != position) {
        position = wanted;
        queue.PointerMove(kFinger, position);
    }
}

} // namespace sf::game
