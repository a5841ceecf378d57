/*
 * Plays a shot's recoil: the report goes out even while the gun is assembling, then the slide
 * kicks and the parts' parent tilts, each stopped first.
 */
#include "game/weapons/Pistol.h"

#include "engine/scene/Transform.h"
#include "game/core/Haptics.h"
#include "game/weapons/GunKick.h"

namespace sf::game {

void Pistol::KnockBack() {
    GunKick::Report(&Haptics::Light, 0.9f, 1.1f);
    if (_isAssembling) return; // no kick while the stickmen fly in
    KnockBackWithNoHaptic();
}

void Pistol::KnockBackWithNoHaptic() {
    GunKick::Stop(_topPart.Get());
    GunKick::Kick(_topPart.Get(), 0.7f, 0.18f);
    GunKick::Stop(_gunPartsParent.Get());
    GunKick::Tilt(_gunPartsParent.Get(), -15.0f, 0.18f);
}

} // namespace sf::game
