/*
 * Breaks like the ordinary block but ends in a blast that hurts what stands around it. Shots lead
 * from TakeDamage through PayOutRewards to BreakApart, which calls OnDestroyed and so Explode; the
 * runner's touch destroys the rewards unpaid and calls Explode directly. Both ways share the
 * exploded flag, so a barrel goes off once.
 */
#include "game/objects/ExplosiveBarrel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/Haptics.h"
#include "game/economy/CurrencyManager.h"
#include "game/objects/BlastArea.h"
#include "game/player/Player.h"
#include "game/services/Pelmora.h"
#include "game/weapons/ParticleManager.h"

namespace sf::game {

void ExplosiveBarrel::Init() {
    ShowHealth();
    ActivateRewards();
}

// The runner's touch sets the barrel off whatever its remaining hit points, and its blast is
// limited to obstacles.
void ExplosiveBarrel::Interract(Transform& /*interractor*/) {
    if (exploded) return;
    DisableCollider();
    if (damage > kRegistersAboveDamage) RegisterNearestEndRoad();
    for (const Ref<Transform>& reward : breakeRewards)
        if (Transform* t = reward.Get()) scene().Destroy(t->gameObject());
    scene().Destroy(gameObject());
    KnockBackRunner();
    Pelmora::Event("collided_with_breakable_obstacle", GameManager::AnalyticsLevel(), Params::New());
    Explode(true);
}

void ExplosiveBarrel::TakeDamage(int amount) {
    if (IsBroken() || exploded) return;
    if (isLevelEndObstacle) amount = static_cast<int>(endDamageMultiplier * static_cast<float>(amount));
    health -= amount;
    ShowHealth();
    PunchModel();
    if (health > 0) return;
    PayOutRewards();
    BreakApart();
}

void ExplosiveBarrel::OnDestroyed() { Explode(false); }

void ExplosiveBarrel::Explode(bool obstaclesOnly) {
    if (exploded) return;
    // Set before the blast, because the blast deals damage at once: should a neighbouring barrel
    // go off and hit back, TakeDamage turns that hit away.
    exploded = true;
    const Vec3 at = transform().position();
    if (ParticleManager* particles = ParticleManager::Instance()) particles->Launch(kExplosionEffect, at, 1.0f);
    if (CameraManager* cameras = CameraManager::Instance()) cameras->ShakeCamera(0.3f, 1.0f);
    BlastArea::Hit(at, kBlastHalfSize, _obstacleMask, exlosionDamage,
                   obstaclesOnly ? BlastArea::Targets::ObstaclesOnly : BlastArea::Targets::Breakables);
}

void ExplosiveBarrel::PayOutRewards() {
    // Taken now and copied into the landing callbacks, since the barrel may be gone by the time a
    // piece lands.
    const Vec3 at = transform().position();
    for (const Ref<Transform>& ref : breakeRewards)
        if (Transform* reward = ref.Get()) {
            if (isLevelEndObstacle)
                HomeInOnRunner(*reward, at);
            else
                ThrowOntoRoad(*reward);
        }
}

// Each piece lands on the runner and counts into the level's money.
void ExplosiveBarrel::HomeInOnRunner(Transform& reward, const Vec3& landEffectAt) {
    if (Player* player = Player::Instance()) reward.SetParent(&player->transform());
    Tweens::Scale(reward, 1.5f, 0.2f);
    // The Ref lets the landing cope with a piece destroyed in mid-flight; the effect and the money
    // still follow.
    Ref<Transform> piece = reward;
    Tweens::LocalJump(reward, {0.0f, 1.0f, 1.0f}, 2.5f, 1, 0.35f).SetEase(Ease::Linear).OnComplete([piece, landEffectAt] {
        Haptics::Soft();
        if (Transform* t = piece.Get()) t->scene().Destroy(t->gameObject());
        if (ParticleManager* particles = ParticleManager::Instance()) particles->Launch(kRewardLandEffect, landEffectAt, 1.0f);
        if (CurrencyManager* currency = CurrencyManager::Instance()) currency->AddTemporaryCurrency(1);
    });
}

} // namespace sf::game
