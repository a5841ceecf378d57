/*
 * Runs the two ways a safe can end. TakeDamage scales and books each hit and, when health runs
 * out, sends the rewards to the player, opens the door and keeps the object alive for kRemoveDelay
 * so that the animations can play. Interract, on contact, destroys the safe and its rewards
 * without paying. Money is credited as each reward lands, not when the safe opens, so a reward
 * that is gone before then pays nothing.
 */
#include "game/levelend/Safe.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/Haptics.h"
#include "game/economy/CurrencyManager.h"
#include "game/player/Player.h"
#include "game/services/Pelmora.h"
#include "game/feedback/UICollectable.h"

namespace sf::game {
namespace {

constexpr float kValveTurn = -200.0f; // degrees per hit
constexpr float kValveTime = 0.25f;
constexpr float kDoorAngle = -140.0f;
constexpr float kDoorTime = 0.35f;
constexpr float kTumbleTime = 0.5f;
constexpr float kTumbleDistance = 14.0f;
constexpr float kTumbleHeight = 13.0f;
constexpr float kRemoveDelay = 2.0f; // seconds until the opened safe and a landed reward are gone

} // namespace

// Each reward flies 0.06 s longer than the one before, so they land in turn: index 0 after 0.5 s,
// index 5 after 0.8 s.
float Safe::RewardFlightTime(int index) { return 0.5f + 0.06f * static_cast<float>(index); }

void Safe::Awake() {
    if (isLevelEndObstacle) endDamageMultiplier = UpgradeDamageFactor();
}

void Safe::Init() {
    ShowHealth();
    ActivateRewards();
    // Set for every safe, but TakeDamage applies it only when isLevelEndObstacle is set.
    endDamageMultiplier = UpgradeDamageFactor();
}

void Safe::Interract(Transform& /*interractor*/) {
    DisableCollider();
    // The comparison is strict: a damage of 50 sends the event, 51 registers the segment.
    if (damage > kLevelEndContactDamage)
        RegisterNearestEndRoad();
    else
        Pelmora::Event(
            "collided_with_levelEndSafe", GameManager::AnalyticsLevel(),
            Params::New().Set("breakable_obstacle_damage", damage).Set("obstacle_name", gameObject().name()));
    for (const Ref<Transform>& reward : breakeRewards)
        if (Transform* t = reward.Get()) scene().Destroy(t->gameObject());
    scene().Destroy(gameObject());
    KnockBackRunner();
}

void Safe::TakeDamage(int amount) {
    // The opened safe stays in the scene for a while, and another hit in that time would find
    // health at or below 0 and pay out again.
    if (isOpened || IsBroken()) return;
    // The cast drops the fraction: a hit of 5 at a factor of 1.3 makes 6.5 and takes off 6.
    if (isLevelEndObstacle) amount = static_cast<int>(endDamageMultiplier * static_cast<float>(amount));
    health -= amount;
    TurnValve();
    ShowHealth();
    PunchModel();
    if (health > 0) return;
    HideHealth();
    // Comes before OpenDoor so that the rewards have moved over to the player before the safe
    // starts to shrink and tumble.
    PayOutRewards();
    DisableCollider();
    OnDestroyed();
    StopDamageRoutines();
    OpenDoor();
    // The delay has to outlast the door's swing and the tumble, 0.35 + 0.5 = 0.85 s.
    scene().Destroy(gameObject(), kRemoveDelay);
}

void Safe::TurnValve() {
    Tweens::Kill(transform());
    Transform* valve = valveTransform.Get();
    if (!valve) return;
    // The target is taken from the valve's present angle, so every hit turns it on from where it
    // stands: from 30 degrees it heads for -170.
    Tweens::LocalRotate(*valve, {0.0f, 0.0f, valve->localEulerAngles().z + kValveTurn}, kValveTime, RotateMode::FullWay)
        .SetEase(Ease::OutSine);
}

void Safe::PayOutRewards() {
    Player* player = Player::Instance();
    for (size_t i = 0; i < breakeRewards.size(); ++i) {
        Transform* reward = breakeRewards[i].Get();
        if (!reward) continue;
        const int index = static_cast<int>(i);
        const float flight = RewardFlightTime(index);
        Tweens::Scale(*reward, 1.5f, 0.4f);
        // As a child of the player, the reward's jump to local zero ends at the player even if the
        // player moves during the flight.
        if (player) reward->SetParent(&player->transform());
        Tweens::Rotate(*reward, {0.0f, Random::Range(-90.0f, 90.0f), 0.0f}, flight).SetEase(Ease::Linear);
        if (AudioManager* audio = AudioManager::Instance())
            audio->Play("Coins (3)", flight, 1.0f, 1.0f + 0.05f * static_cast<float>(index));
        Ref<Transform> flying = *reward;
        Tweens::LocalJump(*reward, Vec3(0.0f), 3.0f + 0.2f * static_cast<float>(index), 1, flight)
            .SetEase(Ease::Linear)
            .OnComplete([flying] {
                Transform* landed = flying.Get();
                if (!landed) return;
                Haptics::Soft();
                if (UICollectable* coins = UICollectable::Instance()) coins->Launch(landed->position(), kCoinsPerReward);
                if (CurrencyManager* currency = CurrencyManager::Instance()) currency->AddCurrencyCount(kPayPerReward);
                landed->gameObject().SetActive(false);
                landed->scene().Destroy(landed->gameObject(), kRemoveDelay);
            });
    }
}

void Safe::OpenDoor() {
    isOpened = true;
    Transform* door = doorPivotTransform.Get();
    Transform& self = transform();
    // Held as a lambda because it runs either at once, when there is no door, or after the door's
    // swing. It keeps a Ref, as the safe may be gone by then.
    auto tumble = [safe = Ref<Transform>(self)] {
        Transform* t = safe.Get();
        if (!t) return;
        Tweens::Scale(*t, 0.0f, kTumbleTime).SetEase(Ease::InSine);
        Tweens::Jump(*t, t->position() + Vec3(0.0f, 0.0f, kTumbleDistance), kTumbleHeight, 1, kTumbleTime)
            .SetEase(Ease::Linear);
        Tweens::Rotate(*t, {180.0f, 0.0f, 0.0f}, kTumbleTime, RotateMode::AddLocal);
    };
    if (!door) {
        tumble();
        return;
    }
    Ref<Transform> hinge = *door;
    // Once the door is open, it swings back to zero while the safe is already tumbling.
    Tweens::LocalRotate(*door, {0.0f, kDoorAngle, 0.0f}, kDoorTime, RotateMode::FullWay).OnComplete([hinge, tumble] {
        if (Transform* h = hinge.Get()) Tweens::LocalRotate(*h, Vec3(0.0f), kDoorTime, RotateMode::FullWay);
        tumble();
    });
}

} // namespace sf::game
