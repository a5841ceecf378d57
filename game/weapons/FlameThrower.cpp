/*
 * Runs a flame that idles while this is the current gun and flares up with each shot. Fire deals
 * damage and sets the target alight at once, then shapes the particles; a delayed tween eases
 * speed and rate back to idle through SetFlame. The bursting flag and idleLifetime carry the
 * resting particle lifetime across overlapping shots.
 */
#include "game/weapons/FlameThrower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/objects/Breakable.h"
#include "game/weapons/GunManager.h"

namespace sf::game {
namespace {

float LargestScale(const Transform& t) {
    const Vec3 s = glm::abs(t.lossyScale());
    // Absolute values keep mirrored scales positive, and the tiny floor keeps the division in Fire
    // from hitting zero.
    return std::max({s.x, s.y, s.z, 1e-6f});
}

} // namespace

void FlameThrower::Start() {
    if (GameManager* gm = GameManager::Instance(); gm && !listening) {
        gunChanged = gm->OnGunChanged.Subscribe([this](int) { OnGunChanged(); });
        listening = true;
    }
    OnGunChanged();
}

void FlameThrower::OnDestroy() {
    if (!listening) return;
    // The handler captures this, so it must not outlive the component.
    if (GameManager* gm = GameManager::Instance()) gm->OnGunChanged.Unsubscribe(gunChanged);
}

void FlameThrower::OnGunChanged() {
    if (GunManager::CurrentGun() == this)
        StartFlameEffect();
    else
        StopFlameEffect();
}

void FlameThrower::StartFlameEffect() {
    if (ParticleSystem* flame = flameEffect.Get()) flame->Play();
}

void FlameThrower::StopFlameEffect() {
    if (ParticleSystem* flame = flameEffect.Get()) flame->Stop();
}

void FlameThrower::Fire(Transform& target) {
    if (Breakable* breakable = BreakableOf(target)) {
        breakable->TakeDamage(damage);
        breakable->ApplyFire();
    }
    lastFireTime = Time::time();
    if (ParticleSystem* flame = flameEffect.Get()) {
        const float speed = Random::Range(kBurstSpeedMin, kBurstSpeedMax);
        flame->main.startSpeed = {speed, speed};
        flame->main.emissionRate = kBurstRate;
        // Saved only on the first shot of a burst: a shot during the fade would otherwise store
        // the shortened lifetime as the idle one.
        if (!bursting) idleLifetime = flame->main.lifetime;
        bursting = true;
        // Speeds scale with the weapon; the fade only slows the particles, so the flame
        // never flies past this reach.
        const float seconds = FlameReach(target) / (speed * LargestScale(flame->transform()));
        flame->main.lifetime = {seconds, seconds};
    }
    // Each shot restarts the hold, so steady fire keeps the flame at full burst.
    Tweens::Kill(*this);
    Tweens::Value(scene(), 1.0f, 0.0f, kBurstFade, [this](float c) { SetFlame(c); })
        .SetDelay(kBurstHold)
        .SetTarget(*this)
        .OnComplete([this] {
            SetFlame(0.0f);
            if (ParticleSystem* flame = flameEffect.Get()) flame->main.lifetime = idleLifetime;
            bursting = false;
        });
    KnockBack();
}

float FlameThrower::FlameReach(const Transform& target) const {
    const Transform* muzzle = _firingPoint.Get();
    if (!muzzle) return glm::distance(MuzzlePosition(), target.position());
    RaycastHit hit;
    // The first obstacle within range, triggers included, ends the flame; without a hit, the
    // straight distance to the target is used.
    if (Physics::Raycast(muzzle->position(), muzzle->forward(), hit, _productRange, _obstacleMask,
                         QueryTriggerInteraction::Collide))
        return hit.distance;
    return glm::distance(muzzle->position(), target.position());
}

void FlameThrower::SetFlame(float c) {
    ParticleSystem* flame = flameEffect.Get();
    if (!flame) return;
    // At c = 1 the bounds are the burst ones, at 0 the idle ones; a fresh draw on each call makes
    // the speed flicker.
    const float low = Random::Range(std::lerp(kIdleSpeedMin, kBurstSpeedMin, c), std::lerp(kIdleSpeedMax, kBurstSpeedMax, c));
    flame->main.startSpeed = {low, low};
    flame->main.emissionRate = std::lerp(kIdleRate, kBurstRate, c);
}

} // namespace sf::game
