/*
 * Fires a volley of pellets that are only for show: Fire damages the target once, before they
 * leave, and EmptyFire scatters them about a point ahead without impact, report or haptic. Both
 * stamp the time of the shot.
 */
#include "game/weapons/Shotgun.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/Haptics.h"
#include "game/objects/Breakable.h"
#include "game/weapons/GunKick.h"

namespace sf::game {

void Shotgun::KnockBack() {
    GunKick::Report(&Haptics::Medium, 0.6f, 0.8f);
    if (_isAssembling) return; // no kick while the stickmen fly in
    KnockBackWithNoHaptic();
}

void Shotgun::KnockBackWithNoHaptic() {
    GunKick::Stop(_topPart.Get());
    GunKick::Kick(_topPart.Get(), 1.0f, 0.18f);
    GunKick::Stop(_gunPartsParent.Get());
    GunKick::Tilt(_gunPartsParent.Get(), -3.0f, 0.25f);
    GunKick::Kick(_gunPartsParent.Get(), 2.0f, 0.25f);
}

void Shotgun::Fire(Transform& target) {
    if (Breakable* breakable = BreakableOf(target)) breakable->TakeDamage(damage);
    lastFireTime = Time::time();
    const Vec3 aim = target.position();
    for (int i = 0; i < kPellets; ++i) ShootPellet(aim, true);
    KnockBack();
}

void Shotgun::EmptyFire() {
    lastFireTime = Time::time();
    const Vec3 ahead = transform().position() + Vec3(0.0f, 0.0f, _range);
    for (int i = 0; i < kPellets; ++i) ShootPellet(ahead, false);
    KnockBackWithNoHaptic();
}

void Shotgun::ShootPellet(const Vec3& aim, bool impact) {
    // For an aim at (0, 0, 20) the pellet ends at x -0.7 to 0.7, y 0.3 to 1.7 and z 18.8. The
    // flight time comes from a second random point, so it is not tied to this end.
    const Vec3 end = aim + Vec3(Random::Range(-0.7f, 0.7f), Random::Range(0.3f, 1.7f), -1.2f);
    const Vec3 spread = aim + Vec3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), -1.2f);
    ShootBullet(end, FlightTime(spread, 0.008f), impact);
}

} // namespace sf::game
