#pragma once
// A laser gun: the coils spin up and the top kicks, with a high, soft zap.

#include "game/weapons/Gun.h"

namespace sf::game {

class ConstantRotator;

class LazerGun : public Gun {
public:
    Ref<Transform> _topPart;
    Ref<ConstantRotator> constantRotator; // on the coils

    void KnockBack() override;
    void KnockBackWithNoHaptic() override;
};

} // namespace sf::game
