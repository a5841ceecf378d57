#pragma once
// A minigun: every shot spins the barrels up; the body barely moves.

#include "game/weapons/Gun.h"

namespace sf::game {

class ConstantRotator;

class Minigun : public Gun {
public:
    Ref<ConstantRotator> constantRotator; // on the barrels

    void KnockBack() override;
    void KnockBackWithNoHaptic() override;
};

} // namespace sf::game
