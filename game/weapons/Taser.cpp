/*
 * Hurts the target at the moment of firing, sends a bolt after it for show, plays the recoil and
 * last of all electrifies the target. The shot sound is played here and not through
 * GunKick::Report, so that it can be skipped during assembly.
 */
#include "game/weapons/Taser.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/AudioManager.h"
#include "game/core/Haptics.h"
#include "game/objects/Breakable.h"
#include "game/weapons/GunKick.h"

namespace sf::game {

void Taser::KnockBack() {
    Haptics::Medium();
    if (_isAssembling) return; // silent as well as still while the stickmen fly in
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(SoundRole::Shot, "Pop_2", 0.0f, 1.0f, Random::Range(0.7f, 0.9f));
    KnockBackWithNoHaptic();
}

void Taser::KnockBackWithNoHaptic() {
    GunKick::Stop(_gunPartsParent.Get());
    GunKick::Tilt(_gunPartsParent.Get(), -3.0f, 0.25f);
    GunKick::Kick(_gunPartsParent.Get(), 1.0f, 0.25f);
}

void Taser::Fire(Transform& target) {
    // Looked up once for both damage and electricity; a target without one still draws a bolt.
    Breakable* breakable = BreakableOf(target);
    if (breakable) breakable->TakeDamage(damage);
    lastFireTime = Time::time();
    const Vec3 aim = target.position();
    ShootBullet(aim + Vec3(0.0f, 1.0f, -1.2f), FlightTime(aim + Vec3(0.0f, 0.0f, -1.2f), 0.005f), true);
    KnockBack();
    if (breakable) breakable->ApplyElectricity();
}

} // namespace sf::game
