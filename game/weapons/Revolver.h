#pragma once
// A revolver: the cylinder turns a chamber on, the hammer and body kick.

#include "game/weapons/Gun.h"

namespace sf::game {

class Revolver : public Gun {
public:
    Ref<Transform> _middlePart; // the cylinder
    Ref<Transform> _topPart;    // the hammer

    void KnockBack() override;
    void KnockBackWithNoHaptic() override;
};

} // namespace sf::game
