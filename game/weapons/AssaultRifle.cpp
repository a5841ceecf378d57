/*
 * Kicks the top part with larger values than the gun body, stopping each part's kick before
 * starting the next.
 */
#include "game/weapons/AssaultRifle.h"

#include "engine/scene/Transform.h"
#include "game/core/Haptics.h"
#include "game/weapons/GunKick.h"

namespace sf::game {

void AssaultRifle::KnockBack() {
    // Reported ahead of the assembling check, so it happens even when the kick is skipped.
    GunKick::Report(&Haptics::Medium, 0.8f, 1.0f);
    if (_isAssembling) return; // no kick while the stickmen fly in
    KnockBackWithNoHaptic();
}

void AssaultRifle::KnockBackWithNoHaptic() {
    GunKick::Stop(_topPart.Get());
    GunKick::Kick(_topPart.Get(), 0.7f, 0.16f);
    GunKick::Stop(_gunPartsParent.Get());
    GunKick::Kick(_gunPartsParent.Get(), 0.3f, 0.07f);
}

} // namespace sf::game
