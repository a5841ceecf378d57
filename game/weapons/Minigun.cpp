/*
 * A shot gives its feedback through Report, then spins the barrels and kicks the body; while the
 * gun is assembling, only the report and the spin take place.
 */
#include "game/weapons/Minigun.h"

#include "engine/scene/Transform.h"
#include "game/core/Haptics.h"
#include "game/objects/ConstantRotator.h"
#include "game/weapons/GunKick.h"

namespace sf::game {

void Minigun::KnockBack() {
    GunKick::Report(&Haptics::Medium, 0.7f, 0.9f);
    if (_isAssembling) { // the barrels still spin up, nothing kicks
        if (ConstantRotator* spinner = constantRotator.Get()) spinner->SetRotaionSpeed(25.0f);
        return;
    }
    KnockBackWithNoHaptic();
}

// Sets the spin itself, so a caller that skips the report still gets turning barrels.
void Minigun::KnockBackWithNoHaptic() {
    if (ConstantRotator* spinner = constantRotator.Get()) spinner->SetRotaionSpeed(25.0f);
    GunKick::Stop(_gunPartsParent.Get());
    GunKick::Kick(_gunPartsParent.Get(), 0.17f, 0.1f);
}

} // namespace sf::game
