#pragma once
// A ring gun: the halo spins up and the body trembles, with a high, soft zap.

#include "game/weapons/Gun.h"

namespace sf::game {

class ConstantRotator;

class HaloGun : public Gun {
public:
    Ref<ConstantRotator> constantRotator; // on the halo

    void KnockBack() override;
    void KnockBackWithNoHaptic() override;
};

} // namespace sf::game
