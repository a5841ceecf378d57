/*
 * A shot gives its feedback through Report, then spins the coils and kicks the top part; while the
 * gun is assembling, only the report and the spin take place.
 */
#include "game/weapons/LazerGun.h"

#include "engine/scene/Transform.h"
#include "game/core/Haptics.h"
#include "game/objects/ConstantRotator.h"
#include "game/weapons/GunKick.h"

namespace sf::game {

void LazerGun::KnockBack() {
    GunKick::Report(&Haptics::Medium, "Pop_5", 0.3f, 1.2f, 1.4f);
    if (_isAssembling) { // the barrels still spin up, nothing kicks
        if (ConstantRotator* spinner = constantRotator.Get()) spinner->SetRotaionSpeed(25.0f);
        return;
    }
    KnockBackWithNoHaptic();
}

// Spins as well as kicks, so a caller that skips the report still gets moving coils.
void LazerGun::KnockBackWithNoHaptic() {
    if (ConstantRotator* spinner = constantRotator.Get()) spinner->SetRotaionSpeed(25.0f);
    GunKick::Stop(_topPart.Get());
    GunKick::Kick(_topPart.Get(), 0.7f, 0.18f);
}

} // namespace sf::game
