/*
 * Handles the two ways a case ends. Shots go through TakeDamage, which lowers the health, plays
 * the lid and wobble tweens and calls Open once the health is used up; Open launches the skin, and
 * the gun gets it when the flight ends. Contact goes through Interract, which destroys the case
 * and its rewards without giving the skin.
 */
#include "game/objects/SkinCase.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/services/Pelmora.h"
#include "game/weapons/GunManager.h"

namespace sf::game {

void SkinCase::Awake() {
    if (isLevelEndObstacle) endDamageMultiplier = UpgradeDamageFactor();
}

void SkinCase::Init() {
    ShowHealth();
    ActivateRewards();
    endDamageMultiplier = UpgradeDamageFactor();
    if (Transform* model = breakableObstacleModel.Get()) initialModelPosition = model->localPosition();
}

void SkinCase::Interract(Transform& /*interractor*/) {
    DisableCollider();
    // Strictly greater: a case with damage 50 is still reported as a road collision, one with 51
    // registers the end road.
    if (damage > kLevelEndContactDamage)
        RegisterNearestEndRoad();
    else
        Pelmora::Event(
            "collided_with_breakable_obstacle", GameManager::AnalyticsLevel(),
            Params::New().Set("breakable_obstacle_damage", damage).Set("obstacle_name", gameObject().name()));
    for (const Ref<Transform>& reward : breakeRewards)
        if (Transform* t = reward.Get()) scene().Destroy(t->gameObject());
    scene().Destroy(gameObject());
    KnockBackRunner();
}

void SkinCase::TakeDamage(int amount) {
    // Keeps Open to a single run, since every hit after the health reaches zero leaves here.
    if (health <= 0) return;
    health -= amount;
    ShowHealth();
    PunchModel();
    FlickLid();
    Wobble();
    if (health <= 0) Open();
}

void SkinCase::FlickLid() {
    Transform* cap = caseCap.Get();
    if (!cap) return;
    const Sequence flick = Tweens::CreateSequence(scene());
    // Ties the sequence to the lid, so that Open can finish it through Tweens::Complete on the
    // same transform.
    flick.SetTarget(*cap);
    flick.Append(Tweens::LocalRotate(*cap, {10.0f, 0.0f, 0.0f}, 0.1f));
    flick.Append(Tweens::LocalRotate(*cap, Vec3(0.0f), 0.07f));
}

void SkinCase::Wobble() {
    Transform* model = breakableObstacleModel.Get();
    if (model) {
        Tweens::LocalRotate(*model, {0.0f, 0.0f, kWobbleDegrees * rotationMultiplier}, 0.15f);
        Tweens::LocalJump(*model, {0.0f, 1.0f, 0.0f}, 0.4f, 1, 0.15f)
            .SetEase(Ease::Linear)
            .OnComplete([model] { Tweens::LocalRotate(*model, Vec3(0.0f), 0.1f); });
    }
    // Flipped even without a model; successive hits lean 8, -8, 8 degrees.
    rotationMultiplier = -rotationMultiplier;
}

void SkinCase::Open() {
    HideHealth();
    DisableCollider();
    LaunchSkin();
    if (Transform* cap = caseCap.Get()) {
        // The hit that opens the case has just started a flick; it is finished first so that two
        // tweens do not turn the lid at once.
        Tweens::Complete(*cap);
        // The lid takes 0.2 s, then 0.4 s of delay and 0.3 s of shrinking follow, so the case is
        // gone from sight after about 0.9 s.
        Tweens::LocalRotate(*cap, {130.0f, 0.0f, 0.0f}, 0.2f).OnComplete([self = &transform()] {
            Tweens::Scale(*self, 0.0f, 0.3f).SetDelay(0.4f);
        });
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("SkinBoxOpen", 0.0f, 1.0f, 1.0f);
    StopDamageRoutines();
}

void SkinCase::LaunchSkin() {
    Transform* skin = skinMisille.Get();
    if (!skin) {
        GiveSkin(skinIndex);
        return;
    }
    // Under the runner, the jump's local target of zero is the runner's own origin, so the skin
    // follows a moving runner.
    if (Player* player = Player::Instance()) skin->SetParent(&player->transform());
    // The index is copied into the callback, so the landing does not read the case's fields.
    Tweens::LocalJump(*skin, Vec3(0.0f), 7.0f, 1, 0.4f).OnComplete([skin, index = skinIndex] {
        skin->scene().Destroy(skin->gameObject());
        GiveSkin(index);
    });
}

void SkinCase::GiveSkin(int index) {
    if (GunManager* guns = GunManager::Instance()) guns->ReplaceGunWithSkin(index);
}

} // namespace sf::game
