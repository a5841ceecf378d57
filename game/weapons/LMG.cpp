/*
 * A shot gives its feedback through Report, then kicks the top cover and both tilts and kicks the
 * body.
 */
#include "game/weapons/LMG.h"

#include "engine/scene/Transform.h"
#include "game/core/Haptics.h"
#include "game/weapons/GunKick.h"

namespace sf::game {

void LMG::KnockBack() {
    GunKick::Report(&Haptics::Medium, 0.7f, 0.9f);
    if (_isAssembling) return; // no kick while the stickmen fly in
    KnockBackWithNoHaptic();
}

void LMG::KnockBackWithNoHaptic() {
    GunKick::Stop(_topPart.Get());
    GunKick::Kick(_topPart.Get(), 1.7f, 0.25f);
    // One Stop serves both body motions; another between them would cut the tilt off.
    GunKick::Stop(_gunPartsParent.Get());
    GunKick::Tilt(_gunPartsParent.Get(), -3.0f, 0.25f);
    GunKick::Kick(_gunPartsParent.Get(), 0.3f, 0.03f);
}

} // namespace sf::game
