#pragma once
// A machine pistol: only the slide kicks, so fast fire stays steady.

#include "game/weapons/Gun.h"

namespace sf::game {

class Uzi : public Gun {
public:
    Ref<Transform> _topPart; // the slide

    void KnockBack() override;
    void KnockBackWithNoHaptic() override;
};

} // namespace sf::game
