#pragma once
// A taser: a bolt to the target, which is electrified and keeps losing hit points.

#include "game/weapons/Gun.h"

namespace sf::game {

class Taser : public Gun {
public:
    void KnockBack() override;
    void KnockBackWithNoHaptic() override;
    void Fire(Transform& target) override;
};

} // namespace sf::game
