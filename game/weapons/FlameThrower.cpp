#include "game/weapons/FlameThrower.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/objects/Breakable.h"
#include "game/weapons/GunManager.h"

namespace sf::game {

void FlameThrower::Start() {
    if (GameManager* gm = GameManager::Instance(); gm && !listening) {
        gunChanged = gm->OnGunChanged.Subscribe([this](int) { OnGunChanged(); });
        listening = true;
    }
    OnGunChanged();
}

void FlameThrower::OnDestroy() {
    if (!listening) return;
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
    }
    // Each shot restarts the hold, so steady fire keeps the flame at full burst.
    Tweens::Kill(*this);
    Tweens::Value(scene(), 1.0f, 0.0f, kBurstFade, [this](float c) { SetFlame(c); })
        .SetDelay(kBurstHold)
        .SetTarget(*this)
        .OnComplete([this] { SetFlame(0.0f); });
    KnockBack();
}

void FlameThrower::SetFlame(float c) {
    ParticleSystem* flame = flameEffect.Get();
    if (!flame) return;
    const float low = Random::Range(std::lerp(kIdleSpeedMin, kBurstSpeedMin, c), std::lerp(kIdleSpeedMax, kBurstSpeedMax, c));
    flame->main.startSpeed = {low, low};
    flame->main.emissionRate = std::lerp(kIdleRate, kBurstRate, c);
}

} // namespace sf::game
