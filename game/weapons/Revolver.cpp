/*
 * Plays a shot's recoil: the report comes before the assembly check, then the middle part turns,
 * and the top part and the parts' parent are each stopped and kicked.
 */
#include "game/weapons/Revolver.h"

#include "engine/scene/Transform.h"
#include "game/core/Haptics.h"
#include "game/weapons/GunKick.h"

namespace sf::game {

void Revolver::KnockBack() {
    GunKick::Report(&Haptics::Medium, 0.6f, 0.8f);
    if (_isAssembling) return; // no kick while the stickmen fly in
    KnockBackWithNoHaptic();
}

void Revolver::KnockBackWithNoHaptic() {
    GunKick::Turn90(_middlePart.Get());
    GunKick::Stop(_topPart.Get());
    GunKick::Kick(_topPart.Get(), 1.2f, 0.25f);
    GunKick::Stop(_gunPartsParent.Get());
    GunKick::Kick(_gunPartsParent.Get(), 0.75f, 0.18f);
}

} // namespace sf::game
