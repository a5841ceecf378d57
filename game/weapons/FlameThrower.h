#pragma once
// A flamethrower: its flame burns at the muzzle for as long as it is the current weapon, and
// every shot sets the target alight and blows the flame up to full length for a moment. The
// burst flies exactly as far as what the muzzle points at, so it licks the target and stops there.

#include "engine/core/Event.h"
#include "engine/render/ParticleEmitterDef.h"
#include "game/weapons/Gun.h"

namespace sf {
class ParticleSystem;
} // namespace sf

namespace sf::game {

class FlameThrower : public Gun {
public:
    // The idle flame and the burst of a shot: start speed (units per second) and particles per second.
    static constexpr float kIdleSpeedMin = 34.0f, kIdleSpeedMax = 37.0f, kIdleRate = 65.0f;
    static constexpr float kBurstSpeedMin = 90.0f, kBurstSpeedMax = 100.0f, kBurstRate = 180.0f;
    static constexpr float kBurstHold = 0.2f, kBurstFade = 0.15f; // seconds

    Ref<ParticleSystem> flameEffect; // looping, at the muzzle; its main settings are the flame's handles

    void Start() override;
    void OnDestroy() override;
    void Fire(Transform& target) override;

    void StartFlameEffect();
    void StopFlameEffect();

private:
    // World units from the muzzle to the surface the flame meets, or to `target` when the muzzle
    // points at nothing.
    [[nodiscard]] float FlameReach(const Transform& target) const;
    void OnGunChanged();
    // c = 1 is the burst, 0 the idle flame.
    void SetFlame(float c);

    FloatRange idleLifetime; // the flame's own, kept through a burst, whose lifetime fits its reach
    bool bursting = false;
    EventToken gunChanged;
    bool listening = false;
};

} // namespace sf::game
