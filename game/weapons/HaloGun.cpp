/*
 * A shot gives its feedback through Report, then spins the halo and kicks the body; while the gun
 * is assembling, only the report and the spin take place.
 */
#include "game/weapons/HaloGun.h"

#include "engine/scene/Transform.h"
#include "game/core/Haptics.h"
#include "game/objects/ConstantRotator.h"
#include "game/weapons/GunKick.h"

namespace sf::game {

void HaloGun::KnockBack() {
    GunKick::Report(&Haptics::Medium, "Pop_5", 0.3f, 1.2f, 1.4f);
    if (_isAssembling) { // the barrels still spin up, nothing kicks
        if (ConstantRotator* spinner = constantRotator.Get()) spinner->SetRotaionSpeed(15.0f);
        return;
    }
    KnockBackWithNoHaptic();
}

void HaloGun::KnockBackWithNoHaptic() {
    if (ConstantRotator* spinner = constantRotator.Get()) spinner->SetRotaionSpeed(15.0f);
    // Stop comes first, since after Kick it would end the new motion.
    GunKick::Stop(_gunPartsParent.Get());
    GunKick::Kick(_gunPartsParent.Get(), 0.07f, 0.1f);
}

} // namespace sf::game
