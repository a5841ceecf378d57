#pragma once
// A small sidearm: the slide snaps back and the muzzle jumps up.

#include "game/weapons/Gun.h"

namespace sf::game {

class Pistol : public Gun {
public:
    Ref<Transform> _topPart; // the slide

    void KnockBack() override;
    void KnockBackWithNoHaptic() override;
};

} // namespace sf::game
