/*
 * Spins a wheel to a segment drawn beforehand, grants its reward, then shows the offer of a video
 * for a further bundle. RotateWheel makes the draw and starts a tween whose angle drives Turn;
 * when it completes, EndSpin pays out and fades from one section to the other. The animation only
 * shows the result and never decides it. The members drawn and nextFlick carry the spin from one
 * step to the next.
 */
#include "game/ui/FortuneWheel.h"

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Haptics.h"
#include "game/economy/IncrementalManager.h"
#include "game/feedback/FloatingText.h"
#include "game/ui/PopUp.h"
#include "game/ui/PopUpManager.h"

namespace sf::game {
namespace {

// The position is the segment's index, and the number is cast to IncrementalKind, so it must match
// that enum. Income fills three of the six entries, three chances against one for each of the
// others.
constexpr std::array<WheelReward, FortuneWheel::kSegments> kRewards{{{1, "+1 Income!"},
                                                                     {3, "+1 Range!"},
                                                                     {1, "+1 Income!"},
                                                                     {2, "+1 Damage!"},
                                                                     {1, "+1 Income!"},
                                                                     {0, "+1 Stickman!"}}};

// Taps are switched at once, while the alpha waits 0.4 s and then takes 0.3 s. The earlier fade is
// killed first so that two tweens don't pull at one alpha. The group is captured by reference and
// must live as long as the fade.
void FadeSection(ui::CanvasGroup& group, float alpha) {
    const bool on = alpha > 0.0f;
    group.interactable = on;
    group.blocksRaycasts = on;
    Tweens::Kill(group);
    Tweens::To(group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha, 0.3f)
        .SetDelay(0.4f);
}

} // namespace

const WheelReward* FortuneWheel::RewardOf(int index) {
    return index >= 0 && index < kSegments ? &kRewards[static_cast<size_t>(index)] : nullptr;
}

// Every segment is on the wheel, so every one can be won.
int FortuneWheel::DrawSegment() { return Random::Range(0, kSegments); }

void FortuneWheel::Awake() { canvasGroup = gameObject().GetComponent<ui::CanvasGroup>(); }

void FortuneWheel::RotateWheel() {
    if (hasSpun()) return; // one spin per pop-up
    if (ui::Button* spin = spinButton.Get()) {
        spin->interactable = false;
        // Stops any tween still moving the button, which is now disabled.
        Tweens::Kill(spin->transform());
    }
    // The draw has to come first, since the tween's end angle is worked out from it.
    drawn = DrawSegment();
    nextFlick = 0;
    // Both callbacks hold a raw pointer to this component, and the tween is given the component as
    // its target.
    Tweens::Value(scene(), 0.0f, StopAngle(drawn), kSpinSeconds, [this](float a) { Turn(a); })
        .SetEase(turnCurve)
        .SetTarget(*this)
        .OnComplete([this] { EndSpin(); });
}

void FortuneWheel::Turn(float angle) {
    if (Transform* disc = wheel.Get()) disc->SetLocalRotation(Quat(Vec3(0.0f, 0.0f, glm::radians(angle))));
    // A loop, because one slow frame can cross several segment borders and each gets its flick.
    // With nextFlick at 1, a jump to 2.5 segments flicks for 1 and 2 and leaves 3. The count never
    // goes back, so a curve that overshoots and returns doesn't flick again.
    while (angle > static_cast<float>(nextFlick) * kSegmentDegrees) {
        FlickPin();
        ++nextFlick;
    }
}

void FortuneWheel::EndSpin() {
    // The reward is paid only now, when the disc has stopped, so the notice doesn't give the
    // result away early.
    GrantFreeReward(drawn);
    if (Transform* icon = rewards[static_cast<size_t>(drawn)].Get()) Tweens::Scale(*icon, 1.15f, 0.2f);
    if (ui::CanvasGroup* section = canvasGroup.Get()) FadeSection(*section, 0.0f);
    if (ui::CanvasGroup* offer = offerSectionCanvasGroup.Get()) FadeSection(*offer, 1.0f);
}

void FortuneWheel::FlickPin() {
    ++flicks;
    if (Transform* p = pin.Get()) {
        // In a fast spin the pin is still swinging back from the last flick. That tween is ended
        // before the pin snaps to -40 degrees, or it would fight the new return to zero.
        Tweens::Kill(*p);
        p->SetLocalRotation(Quat(Vec3(0.0f, 0.0f, glm::radians(-40.0f))));
        Tweens::LocalRotate(*p, Vec3(0.0f), 0.3f);
    }
    Haptics::Light();
}

// An index outside the table grants nothing and shows no notice.
void FortuneWheel::GrantFreeReward(int index) {
    const WheelReward* reward = RewardOf(index);
    if (!reward) return;
    if (IncrementalManager* upgrades = IncrementalManager::Instance())
        upgrades->Upgrade(static_cast<IncrementalKind>(reward->upgrade), true);
    if (FloatingText* notices = FloatingText::Instance())
        notices->LaunchScreenPos(reward->notice, FloatingText::kReward, {0.0f, 0.0f});
}

void FortuneWheel::OpenRewardedVideoBundle() {
    const Ref<FortuneWheel> self(*this);
    PopUpManager::WatchForReward(rewardedButton, "rewarded_video_button_lucky_spin_bundle_tapped",
                                 "rewarded_video_button_lucky_spin_bundle_finished_watching",
                                 "rewarded_video_button_lucky_spin_bundle_failed_watching", [self] {
                                     if (FortuneWheel* spun = self.Get()) spun->GetRewardBundle();
                                 });
}

// One level each of the first, second and fourth upgrades, on top of what the spin itself gave.
void FortuneWheel::GetRewardBundle() {
    if (IncrementalManager* upgrades = IncrementalManager::Instance()) {
        upgrades->UpgradeFirstIncremental(true);
        upgrades->UpgradeSecondIncremental(true);
        upgrades->UpgradeFourthIncremental(true);
    }
    // Marked before the close, so that anything reading the flag while the pop-up closes finds it
    // set.
    if (PopUp* popUp = gameObject().GetComponent<PopUp>()) popUp->rewarded = true;
    if (PopUpManager* popUps = PopUpManager::Instance()) popUps->CloseLuckyPopUp();
}

} // namespace sf::game
