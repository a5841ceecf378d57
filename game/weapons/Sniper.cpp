/*
 * Plays a shot's recoil: the report precedes the assembly check, then the top part kicks and the
 * parts' parent tilts and kicks, with one stop ahead of both its moves.
 */
#include "game/weapons/Sniper.h"

#include "engine/scene/Transform.h"
#include "game/core/Haptics.h"
#include "game/weapons/GunKick.h"

namespace sf::game {

void Sniper::KnockBack() {
    GunKick::Report(&Haptics::Medium, 0.7f, 0.9f);
    if (_isAssembling) return; // no kick while the stickmen fly in
    KnockBackWithNoHaptic();
}

void Sniper::KnockBackWithNoHaptic() {
    GunKick::Stop(_topPart.Get());
    GunKick::Kick(_topPart.Get(), 1.7f, 0.25f);
    GunKick::Stop(_gunPartsParent.Get());
    GunKick::Tilt(_gunPartsParent.Get(), -3.0f, 0.25f);
    GunKick::Kick(_gunPartsParent.Get(), 2.0f, 0.25f);
}

} // namespace sf::game
