#pragma once
// A long rifle: a heavy cover kick, the muzzle lifts and the body shoves back.

#include "game/weapons/Gun.h"

namespace sf::game {

class Sniper : public Gun {
public:
    Ref<Transform> _topPart; // the bolt

    void KnockBack() override;
    void KnockBackWithNoHaptic() override;
};

} // namespace sf::game
