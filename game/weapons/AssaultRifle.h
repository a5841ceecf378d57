#pragma once
// A rifle: a quick slide kick and a short shove of the body.

#include "game/weapons/Gun.h"

namespace sf::game {

class AssaultRifle : public Gun {
public:
    Ref<Transform> _topPart; // the top cover

    void KnockBack() override;
    void KnockBackWithNoHaptic() override;
};

} // namespace sf::game
