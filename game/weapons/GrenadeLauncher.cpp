/*
 * Turns the drum, sends a pooled grenade on an arc to the target and deals the damage where it
 * lands. Fire takes the grenade and starts the jump; when the jump ends, Land hits the struck
 * breakable, then the blast box, and hands the grenade back to the pool by switching it off.
 */
#include "game/weapons/GrenadeLauncher.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/CameraManager.h"
#include "game/core/Haptics.h"
#include "game/objects/BlastArea.h"
#include "game/objects/Breakable.h"
#include "game/weapons/GunKick.h"
#include "game/weapons/ParticleManager.h"

namespace sf::game {

void GrenadeLauncher::KnockBack() {
    GunKick::Report(&Haptics::Medium, 0.6f, 0.8f);
    if (_isAssembling) return; // no kick while the stickmen fly in
    KnockBackWithNoHaptic();
}

// The drum finishes its old turn inside Turn90, while the body's tweens are killed first so that
// an aim or kick still running cannot pull against the new one.
void GrenadeLauncher::KnockBackWithNoHaptic() {
    GunKick::Turn90(_middlePart.Get());
    GunKick::Stop(_gunPartsParent.Get());
    GunKick::Kick(_gunPartsParent.Get(), 0.5f, 0.18f);
}

void GrenadeLauncher::Fire(Transform& target) {
    Ref<Breakable> struck;
    if (Breakable* breakable = BreakableOf(target)) struck = *breakable;
    lastFireTime = Time::time();
    GameObject& grenade = TakeBullet();
    grenade.transform().SetPosition(MuzzlePosition());
    const Vec3 aim = target.position();
    // At distance 10 with _range 20 this gives 10 x 0.02 x 1 = 0.2 s, and the arc below rises 5 x
    // 0.2 = 1 unit.
    const float seconds = FlightTime(aim + Vec3(0.0f, 0.0f, -1.2f), 0.02f);
    Ref<GameObject> shot = grenade;
    Ref<GrenadeLauncher> self = *this;
    Tweens::Jump(grenade.transform(), aim + Vec3(0.0f, 1.0f, -1.2f), 5.0f * seconds, 1, seconds)
        .SetEase(Ease::Linear)
        .OnComplete([self, shot, struck] {
            GrenadeLauncher* gun = self.Get();
            GameObject* g = shot.Get();
            if (!g) return;
            if (gun) gun->Land(*g, struck.Get());
            else g->SetActive(false); // the weapon went: only the shot goes home
        });
    KnockBack();
}

// The target struck at the shot takes the damage first, then everything in the box does, the
// target usually again.
void GrenadeLauncher::Land(GameObject& grenade, Breakable* target) {
    const Vec3 at = grenade.transform().position();
    if (CameraManager* cameras = CameraManager::Instance()) cameras->ShakeCamera(0.3f, 0.3f);
    // The breakable may have been broken by other shots while the grenade flew.
    if (target && !target->gameObject().isDestroying()) target->TakeDamage(damage);
    if (ParticleManager* particles = ParticleManager::Instance()) {
        particles->Launch(kBlastEffect, at + Vec3(0.0f, 0.5f, 0.0f), 1.5f);
        particles->Launch(bulletBlastIndex, at, 1.0f);
    }
    BlastArea::Hit(at, kBlastHalfSize, _obstacleMask, damage);
    grenade.SetActive(false);
}

} // namespace sf::game
