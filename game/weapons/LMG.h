#pragma once
// A machine gun: a heavy cover kick and a small lift of the muzzle.

#include "game/weapons/Gun.h"

namespace sf::game {

class LMG : public Gun {
public:
    Ref<Transform> _topPart; // the top cover

    void KnockBack() override;
    void KnockBackWithNoHaptic() override;
};

} // namespace sf::game
