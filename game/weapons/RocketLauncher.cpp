/*
 * Sends a pooled bullet to a point by the target and does all the harm on arrival. Fire starts the
 * move and the recoil at once, while Arrive runs later from the move's completion, plays the
 * effects, applies the blast and switches the rocket off.
 */
#include "game/weapons/RocketLauncher.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/CameraManager.h"
#include "game/core/Haptics.h"
#include "game/objects/BlastArea.h"
#include "game/weapons/GunKick.h"
#include "game/weapons/ParticleManager.h"

namespace sf::game {

void RocketLauncher::KnockBack() {
    GunKick::Report(&Haptics::Medium, 0.6f, 0.8f);
    if (_isAssembling) return; // no kick while the stickmen fly in
    KnockBackWithNoHaptic();
}

void RocketLauncher::KnockBackWithNoHaptic() {
    GunKick::Stop(_gunPartsParent.Get());
    GunKick::Tilt(_gunPartsParent.Get(), -3.0f, 0.25f);
    GunKick::Kick(_gunPartsParent.Get(), 2.0f, 0.25f);
}

void RocketLauncher::Fire(Transform& target) {
    lastFireTime = Time::time();
    GameObject& rocket = TakeBullet();
    rocket.transform().SetPosition(MuzzlePosition());
    const Vec3 end = target.position() + Vec3(0.0f, 1.0f, -1.2f);
    // The flight outlasts this call, so the callback holds handles and looks both objects up
    // again. With the rocket gone nothing happens at all, not even the blast.
    Ref<GameObject> shot = rocket;
    Ref<RocketLauncher> self = *this;
    Tweens::Move(rocket.transform(), end, FlightTime(end, 0.008f)).OnComplete([self, shot] {
        RocketLauncher* gun = self.Get();
        GameObject* r = shot.Get();
        if (!r) return;
        if (gun) gun->Arrive(*r);
        else r->SetActive(false); // the weapon went: only the shot goes home
    });
    KnockBack();
}

void RocketLauncher::Arrive(GameObject& rocket) {
    const Vec3 at = rocket.transform().position();
    if (ParticleManager* particles = ParticleManager::Instance()) {
        particles->Launch(bulletBlastIndex, at, 1.0f);
        particles->Launch(kExplosionEffect, at, 1.0f);
    }
    if (CameraManager* cameras = CameraManager::Instance()) cameras->ShakeCamera(0.3f, 0.5f);
    // Mask and damage are read at arrival, so a change made during the flight counts.
    BlastArea::Hit(at, kBlastHalfSize, _obstacleMask, damage);
    rocket.SetActive(false);
}

} // namespace sf::game
