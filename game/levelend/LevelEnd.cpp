/*
 * Plays the finish of a level by moving the runner's rig along z with a tween and throwing the
 * gun's stickmen at even fractions of that run. StartSequence launches two things side by side:
 * the throwRun tween, whose callbacks go through ThrowDue to ThrowStickman, and FinishRoutine,
 * which runs on a timer alone. They meet only in thrownStickman, which is the index of the next
 * landing spot and, less one, the multiplier registered at the end. Both are given the same run
 * time, so a change to one clock has to be matched in the other.
 */
#include "game/levelend/LevelEnd.h"


#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/Haptics.h"
#include "game/objects/CollectableStickman.h"
#include "game/objects/MultiplierManager.h"
#include "game/objects/StickmanClips.h"
#include "game/player/LinearCharacterController.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"

#include <algorithm>
#include <cmath>

namespace sf::game {
namespace {

constexpr float kThrowDelay = 0.5f;    // seconds before the runner sets off
// Counted from StartSequence, while the tween first sits out kThrowDelay, so it has to be the
// longer of the two: 0.55 against 0.5 reads the count 0.05 s after the run ends.
constexpr float kLandingSlack = 0.55f; // seconds after the run's time until the landing counts
constexpr float kTurnTime = 0.2f;      // seconds to face down the row
constexpr float kJumpTime = 0.35f;     // seconds of a thrown stickman's flight
constexpr float kJumpHeight = 2.0f;
constexpr float kBlockSpacing = 3.0f; // units between the landing spots
constexpr float kFirstLanding = 1.5f; // units from this object to the first spot

} // namespace

void LevelEnd::Start() {
    if (GunManager* manager = GunManager::Instance()) gunManager = *manager;
}

float LevelEnd::CalculateLenght(int collectedStickmanCount) {
    return 3.0f * static_cast<float>(std::max(0, collectedStickmanCount)) + 9.0f;
}

// Time grows with the square root while the length grows evenly, so a larger crowd runs faster: 4
// stickmen give 21 units in 1 s, 16 give 57 units in 2 s.
float LevelEnd::CalculateTime(int collectedStickmenCount) {
    return 0.5f * std::sqrt(static_cast<float>(std::max(0, collectedStickmenCount)));
}

void LevelEnd::StartSequence(int collectedStickmenCount) {
    runCount = std::max(0, collectedStickmenCount);
    if (MultiplierManager* row = MultiplierManager::Instance()) row->ActivateMultipliers(runCount + 10);
    if (CameraManager* cameras = CameraManager::Instance())
        cameras->ActivateVirtualCamera(CameraManager::kLevelEndCamera, 0.0f);
    const float runTime = CalculateTime(runCount);
    // Started before the runner is looked up, so the level still ends when there is no runner to
    // move.
    StartRoutine(FinishRoutine(runTime));

    LinearCharacterController* runner = LinearCharacterController::Instance();
    if (!runner) return;
    Transform& rig = runner->transform();
    Transform* player = runner->player.Get();
    const float startZ = player ? player->position().z : rig.position().z;
    // Takes as long as kThrowDelay, so this move is done when the run below starts to drive the
    // rig's z; a shorter delay would leave two tweens writing it.
    Tweens::Move(rig, transform().position(), kRecentreTime);
    if (player) Tweens::LocalMoveX(*player, 0.0f, kRecentreTime);

    Ref<LevelEnd> self = *this;
    throwRun = Tweens::MoveZ(rig, startZ + CalculateLenght(runCount), runTime)
                   .SetDelay(kThrowDelay)
                   .SetEase(Ease::OutSine)
                   .OnUpdate([self] {
                       if (LevelEnd* end = self.Get()) end->ThrowDue(end->throwRun.ElapsedPercentage());
                   })
                   .OnComplete([self] {
                       // Throws whatever the last update left over, since the highest threshold,
                       // (n - 1) / n, is below 1.
                       if (LevelEnd* end = self.Get()) end->ThrowDue(1.0f);
                   });
}

void LevelEnd::ThrowDue(float elapsedFraction) {
    // One stickman per 1/n of the run, so stickman k is thrown once k/n of it has passed.
    while (thrownStickman < runCount &&
           elapsedFraction > static_cast<float>(thrownStickman) / static_cast<float>(runCount))
        ThrowStickman();
}

void LevelEnd::ThrowStickman() {
    // Counted before the gun is asked, so the loop in ThrowDue ends even when there is no gun or
    // no stickman to take.
    const int spot = thrownStickman++;
    Gun* gun = GunManager::CurrentGun();
    CollectableStickman* thrown = gun ? gun->ConsumeStickmen() : nullptr;
    if (!thrown) return;
    GameObject* stickman = &thrown->gameObject();
    Transform& t = stickman->transform();
    Tweens::Kill(t);
    Haptics::Medium();
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundCue::StickmanThrown);
    if (Animator* animator = stickman->GetComponentInChildren<Animator>(true)) {
        animator->transform().SetLocalPosition(Vec3(0.0f));
        animator->SetEnabled(true);
        animator->SetTrigger("Dance");
    }
    t.SetParent(nullptr);
    const GunManager* manager = gunManager.Get();
    if (manager) t.SetPosition(manager->transform().position() + Vec3(0.0f, 0.0f, 1.0f));
    Tweens::Rotate(t, Vec3(0.0f), kTurnTime);
    const Vec3 origin = transform().position();
    // Spot 0 lies 1.5 units past this object, spot 4 lies 4 * 3 + 1.5 = 13.5 units past it.
    const Vec3 landing{origin.x + kRowOffsetX, origin.y,
                       origin.z + kBlockSpacing * static_cast<float>(spot) + kFirstLanding};
    Tweens::Jump(t, landing, kJumpHeight, 1, kJumpTime).SetEase(Ease::Linear);
    // Off the gun it grows back from the weapon's size to its own.
    Tweens::Scale(t, Vec3(1.0f), kJumpTime);
    // The skeleton's root goes back to its rest place above the feet.
    if (Transform* rig = t.Find("Model/Hips"))
        Tweens::LocalMove(*rig, {0.0f, StickmanClips::HipsHeight(), 0.0f}, kTurnTime);
}

Routine LevelEnd::FinishRoutine(float delay) {
    co_await Wait{delay + kLandingSlack};
    // The count less one is the index of the last spot used; the test keeps -1 from being
    // registered when nothing was thrown.
    if (thrownStickman > 0)
        if (MultiplierManager* row = MultiplierManager::Instance())
            row->RegisterMultiplier(thrownStickman - 1);
    if (GameManager* gm = GameManager::Instance()) gm->SuccessLevel(kSuccessPanelDelay);
}

} // namespace sf::game
