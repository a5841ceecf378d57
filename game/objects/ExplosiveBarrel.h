#pragma once
// A breakable barrel that explodes, damaging what lies around it.

#include "game/objects/Breakable.h"

namespace sf::game {

class ExplosiveBarrel : public Breakable {
public:
    int exlosionDamage = 0; // damage of its explosion
};

} // namespace sf::game
