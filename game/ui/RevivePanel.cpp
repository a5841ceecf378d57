/*
 * Runs the revive offer from loss to outcome. StartCountDown either ends the level directly or
 * fades the panel in and starts the CountDown routine; after that the routine running out, the
 * decline button or a watched video closes the offer. The counting flag stays true for the whole
 * offer, even while a video holds the countdown, so it blocks a second start and tells a failed
 * video whether there is still a countdown to resume. Running out and declining go through
 * EndLevel, a revive through ReviveManager.
 */
#include "game/ui/RevivePanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/levelend/BreakableLevelEnd.h"
#include "game/levelend/ReviveManager.h"
#include "game/services/AdManager.h"
#include "game/services/Pelmora.h"
#include "game/services/QMAdvertisementManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/feedback/FloatingText.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"

namespace sf::game {
namespace {

constexpr float kSecondSlack = 1e-3f; // seconds: a countdown this close to a whole second shows that second

const Color kDim{0.02f, 0.03f, 0.1f, 0.72f};
const Color kRingTrack{1.0f, 1.0f, 1.0f, 0.18f};
const Color kRing{1.0f, 0.8f, 0.2f, 1.0f};
const Color kVideoButton{0.2f, 0.78f, 0.35f, 1.0f};

void SetArmed(bool armed) {
    if (Gun* gun = GunManager::CurrentGun()) gun->isArmed = armed;
}

void Notice(const char* text) {
    if (FloatingText* notices = FloatingText::Instance()) notices->LaunchScreenPos(text, FloatingText::kRefusal, {0.0f, -560.0f});
}

void Place(GameObject& o, Vec2 position) { ui::RectTransform::Of(o).SetAnchoredPosition(position); }

} // namespace

RevivePanel& RevivePanel::Create(GameObject& canvas) {
    using ui::UiFactory;
    GameObject& screen = UiFactory::CreateFullScreen(canvas, "Revive Panel");
    // The group must be on the object before Awake runs, because Awake looks it up there and every
    // fade and touch switch works on it.
    screen.AddComponent<ui::CanvasGroup>();
    screen.AddComponent<ui::Image>().color = kDim;
    RevivePanel& panel = screen.AddComponent<RevivePanel>();

    // Below the HUD's money counter and weapon strip, which stay on top.
    Place(UiFactory::CreateLabel(screen, "Title", "CONTINUE?", 120.0f).gameObject(), {0.0f, 250.0f});
    ui::Image& track = UiFactory::CreateImage(screen, "Ring Track", "ring", {460.0f, 460.0f}, kRingTrack);
    Place(track.gameObject(), {0.0f, -80.0f});
    ui::Image& ring = UiFactory::CreateImage(track.gameObject(), "Filler", "ring", {460.0f, 460.0f}, kRing);
    ring.type = ui::Image::Type::Filled;
    ring.fillMethod = ui::Image::FillMethod::Radial360;
    ring.fillOrigin = ui::Image::FillOrigin::Top;
    panel.fillerImage = ring;
    panel.countdownText = UiFactory::CreateLabel(track.gameObject(), "Countdown", std::to_string(kSeconds), 220.0f, {360.0f, 280.0f});

    ui::Button& video = UiFactory::CreateButton(screen, "Revive Button", "<sprite=2> REVIVE", {640.0f, 190.0f}, kVideoButton);
    Place(video.gameObject(), {0.0f, -420.0f});
    video.onClick.Subscribe([&panel] { panel.OpenRewardedVideoRevive(); });
    panel.rewardedButton = video;
    ui::Text& decline = UiFactory::CreateLabel(screen, "No Thanks", "NO THANKS", 64.0f, {480.0f, 130.0f});
    Place(decline.gameObject(), {0.0f, -590.0f}); // above the weapon strip
    ui::Button& skip = decline.gameObject().AddComponent<ui::Button>();
    skip.onClick.Subscribe([&panel] { panel.Skip(); });
    panel.declineButton = skip;
    return panel;
}

void RevivePanel::Awake() {
    canvasGroup = gameObject().GetComponent<ui::CanvasGroup>();
    StopTouches();
    if (ui::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0.0f;
}

void RevivePanel::StartCountDown() {
    if (counting) return; // a second loss while the offer shows is the same loss
    const BreakableLevelEnd* course = BreakableLevelEnd::Instance();
    const bool completed = course && course->levelEndCompleted;
    if (!RemoteConfigManager::GetLevelEndRevive() || completed) {
        // No offer is shown on this path, so the gun and the counting flag are left alone. A
        // completed course waits 2 seconds; an unfinished one with the offer switched off ends
        // without delay.
        EndLevel(completed ? kCompletedCourseDelay : 0.0f);
        return;
    }
    SetArmed(false);
    if (ui::CanvasGroup* group = canvasGroup.Get()) {
        FadeTo(*group, 1.0f);
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    // An earlier offer may have switched it off when no ad was ready.
    if (ui::Button* button = rewardedButton.Get()) button->interactable = true;
    counting = true;
    countdown = StartRoutine(CountDown(static_cast<float>(kSeconds)));
}

Routine RevivePanel::CountDown(float seconds) {
    endTime = Time::time() + seconds;
    if (ui::Image* filler = fillerImage.Get()) {
        filler->fillAmount = seconds / static_cast<float>(kSeconds);
        Tweens::To(*filler, [filler] { return filler->fillAmount; }, [filler](float f) { filler->fillAmount = f; }, 0.0f,
                   seconds)
            .SetEase(Ease::Linear);
    }
    // Counts whole seconds, rounding a part second up. A full 5 gives ceil(4.999) = 5 steps; a
    // countdown held at 2.4 gives ceil(2.399) = 3, so it shows 3 for 0.4 seconds, then 2 and 1 for
    // a second each. The slack keeps a value such as 3.0005 from showing a 4 for an instant.
    for (int left = static_cast<int>(std::ceil(seconds - kSecondSlack)); left > 0; --left) {
        Show(left);
        if (AudioManager* audio = AudioManager::Instance())
            audio->Play(left == 1 ? SoundCue::ReviveLastTick : SoundCue::ReviveTick);
        // Each wait is measured from endTime, not fixed at one second, so a frame that wakes the
        // routine late shortens the next wait and the numbers stay in step with the ring.
        co_await Wait{endTime - Time::time() - static_cast<float>(left - 1)};
    }
    Show(0);
    counting = false;
    Hide();
    EndLevel(0.0f);
}

void RevivePanel::Show(int seconds) {
    ui::Text* text = countdownText.Get();
    if (!text) return;
    text->SetText(std::to_string(seconds));
    Transform& t = text->transform();
    // The punch lasts a second, and a resumed countdown can change the number sooner. Completing
    // the old punch first puts the scale back at rest, so the new one doesn't start from a
    // stretched size.
    Tweens::Complete(t);
    Tweens::PunchScale(t, Vec3(kPunch), 1.0f, 0, 0);
}

void RevivePanel::OpenRewardedVideoRevive() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundCue::ButtonTap);
    const int level = GameManager::AnalyticsLevel();
    Pelmora::Event("rewarded_video_button_revive_tapped", level);
    AdManager* ads = AdManager::Instance();
    if (!ads || !QMAdvertisementManager::Instance().isRewardedVideoAvailable()) {
        Notice("Ad Not Loaded.");
        // Only the video button goes dead; the countdown runs on and declining still works.
        if (ui::Button* button = rewardedButton.Get()) button->interactable = false;
        return;
    }
    // The result may come after the panel is gone, so the callbacks hold a Ref and check it. The
    // level is captured at the tap, so all events of one video report the same level.
    Ref<RevivePanel> self = *this;
    // The countdown holds while the video plays: run out under it, it would fail a level the
    // video then revives, with the fail panel open over the run.
    HoldCountDown();
    ads->ShowRewarded(
        [self, level] {
            Pelmora::Event("rewarded_video_button_revive_finished_watching", level);
            if (RevivePanel* panel = self.Get()) panel->Revive();
        },
        [self, level] {
            Notice("Ad Not Loaded.");
            Pelmora::Event("rewarded_video_button_revive_failed_watching", level);
            if (RevivePanel* panel = self.Get()) panel->ResumeCountDown();
        });
}

void RevivePanel::HoldCountDown() {
    // The floor gives the resumed ring a duration above zero. Held at or past its end, the
    // countdown resumes with 0.001 seconds, which makes ceil(0) = 0 steps: it shows 0 and ends the
    // level at once.
    timeLeft = std::max(endTime - Time::time(), kSecondSlack);
    StopRoutine(countdown);
    if (ui::Image* filler = fillerImage.Get()) Tweens::Kill(*filler);
}

void RevivePanel::ResumeCountDown() {
    // If the offer was closed while the video played, counting is false and a failed video must
    // not start it again.
    if (counting) countdown = StartRoutine(CountDown(timeLeft));
}

void RevivePanel::Revive() {
    if (ui::Image* filler = fillerImage.Get()) {
        Tweens::Kill(*filler);
        filler->fillAmount = 1.0f;
    }
    StopCounting();
    Hide();
    const GameManager* gm = GameManager::Instance();
    if (ReviveManager* revive = ReviveManager::Instance()) revive->Revive(gm ? gm->gameState : GameState::Playing);
}

void RevivePanel::Skip() {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundCue::ButtonTap);
    // Stops the routine before the level is ended, so the countdown can't run out later and end it
    // a second time. FinishGame alone closes the offer without reporting a result.
    FinishGame();
    EndLevel(0.0f);
}

void RevivePanel::FinishGame() {
    StopCounting();
    if (ui::Image* filler = fillerImage.Get()) Tweens::Kill(*filler);
    Hide();
}

void RevivePanel::StopCounting() {
    StopRoutine(countdown);
    counting = false;
}

void RevivePanel::StopTouches() {
    if (ui::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

void RevivePanel::Hide() {
    StopTouches();
    if (ui::CanvasGroup* group = canvasGroup.Get()) FadeTo(*group, 0.0f);
}

void RevivePanel::FadeTo(ui::CanvasGroup& group, float alpha) {
    // A fade still running the other way would fight over the same alpha. The new one starts from
    // the present value, so hiding halfway through the fade-in turns round without a jump.
    Tweens::Kill(group);
    Tweens::To(group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha, kFadeTime);
}

void RevivePanel::EndLevel(float panelOpenDelay) {
    if (GameManager* gm = GameManager::Instance()) gm->CheckLevelFailed(panelOpenDelay);
}

} // namespace sf::game
