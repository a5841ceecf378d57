/*
 * Wears a block's hit points down under shots and, on the breaking hit, pays its rewards out in
 * one of three ways before taking the block apart. Init shows the hit points, wakes the rewards
 * and switches their contacts off, so they stay out of reach until the payout. TakeDamage leads
 * through PayOutRewards to BreakApart, while Interract answers the runner's touch and pays
 * nothing.
 */
#include "game/objects/BreakableObstacle.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/Haptics.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/IncrementalManager.h"
#include "game/objects/Collectable.h"
#include "game/player/Player.h"
#include "game/services/Pelmora.h"
#include "game/services/RemoteConfigManager.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/ParticleManager.h"

namespace sf::game {
void BreakableObstacle::Awake() {
    if (isLevelEndObstacle)
        endDamageMultiplier = 1.0f + RemoteConfigManager::DamageBonusPerLevel() *
                                         static_cast<float>(IncrementalManager::StoredLevel("EndDamageIncrementalLevel"));
    // Interract compares this value with the gun's stickmen, so a crowd of 1000 or fewer can no
    // longer push through the block.
    if (RemoteConfigManager::BreakableObstaclesKillInstantly()) damage = 1000;
}

void BreakableObstacle::Init() {
    ShowHealth();
    ActivateRewards();
    for (const Ref<Transform>& reward : breakeRewards)
        if (Transform* t = reward.Get()) SetRewardContacts(*t, false);
    // Replaces the factor Awake worked out, so Awake's value counts just until the manager
    // initialises the block.
    endDamageMultiplier = UpgradeDamageFactor();
}

// The block gives way when the gun holds strictly more stickmen than its damage: with damage 5,
// six stickmen clear it and five do not. Without a gun the count is 0. The runner is knocked back
// in both cases. A level-end block keeps its collider and registers its road segment instead of
// sending the event.
void BreakableObstacle::Interract(Transform& /*interractor*/) {
    const Gun* gun = GunManager::CurrentGun();
    const int stickmen = gun ? gun->stickmenCount() : 0;
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(SoundRole::Hit, "Pop_2", 0.0f, 1.0f, Random::Range(0.2f, 0.3f));
    if (isLevelEndObstacle) {
        RegisterNearestEndRoad();
    } else {
        DisableCollider();
        Pelmora::Event(
            "collided_with_breakable_obstacle", GameManager::AnalyticsLevel(),
            Params::New().Set("breakable_obstacle_damage", damage).Set("obstacle_name", gameObject().name()));
    }
    if (damage < stickmen) {
        for (const Ref<Transform>& reward : breakeRewards)
            if (Transform* t = reward.Get()) scene().Destroy(t->gameObject());
        scene().Destroy(gameObject());
    }
    KnockBackRunner();
}

void BreakableObstacle::TakeDamage(int amount) {
    if (IsBroken()) return;
    // The cast drops the fraction: a factor of 1.3 turns a hit of 5 into 6.5, which counts as 6.
    if (isLevelEndObstacle) amount = static_cast<int>(endDamageMultiplier * static_cast<float>(amount));
    health -= amount;
    ShowHealth("0.0");
    PunchModel();
    if (health > 0) return;
    HideHealth();
    // The rewards leave before BreakApart shrinks and destroys the block.
    PayOutRewards();
    if (ParticleManager* particles = ParticleManager::Instance())
        particles->Launch(kBreakBurstEffect, transform().position(), 1.0f);
    BreakApart();
}

void BreakableObstacle::PayOutRewards() {
    for (const Ref<Transform>& ref : breakeRewards) {
        Transform* reward = ref.Get();
        if (!reward) continue;
        if (isLevelEndObstacle)
            HomeInOnRunner(*reward);
        else if (_obstacleType == BreakableObstacleType::FlyingMoney)
            SendToCounter(*reward);
        else
            ThrowOntoRoad(*reward);
    }
}

void BreakableObstacle::HomeInOnRunner(Transform& reward) const {
    // As a child of the runner the reward jumps in the runner's local space, so it lands on the
    // runner however far the run has moved on meanwhile.
    if (Player* player = Player::Instance()) reward.SetParent(&player->transform());
    Tweens::Scale(reward, 1.5f, 0.2f);
    const int pay = isVault ? 5 : 1;
    Tweens::LocalJump(reward, {0.0f, 1.0f, 1.0f}, 2.5f, 1, 0.35f)
        .SetEase(Ease::Linear)
        .OnComplete([&reward, pay] {
            Haptics::Soft();
            if (CurrencyManager* currency = CurrencyManager::Instance()) currency->AddCurrencyCount(pay);
            reward.scene().Destroy(reward.gameObject());
        });
}

// Money of a flying-money block needs no pickup: each note goes to the counter as it breaks.
void BreakableObstacle::SendToCounter(Transform& reward) {
    Collectable* money = reward.GetComponent<Collectable>();
    if (!money) {
        ThrowOntoRoad(reward);
        return;
    }
    // Detached first, because Collect needs the note to live a little longer and the block is
    // about to shrink and be destroyed.
    reward.SetParent(nullptr);
    money->Collect();
}

} // namespace sf::game
