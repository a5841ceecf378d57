#include "game/weapons/Uzi.h"

#include "engine/scene/Transform.h"
#include "game/core/Haptics.h"
#include "game/weapons/GunKick.h"

namespace sf::game {

void Uzi::KnockBack() {
    GunKick::Report(&Haptics::Light, 0.9f, 1.1f);
    if (_isAssembling) return; // no kick while the stickmen fly in
    KnockBackWithNoHaptic();
}

void Uzi::KnockBackWithNoHaptic() {
    GunKick::Stop(_topPart.Get());
    GunKick::Kick(_topPart.Get(), 0.7f, 0.18f);
}

} // namespace sf::game
