#pragma once
// A breakable case that hands the player a weapon skin.

#include "game/objects/Breakable.h"

namespace sf::game {

class SkinCase : public Breakable {
public:
    int skinIndex = 0; // the skin the case holds
};

} // namespace sf::game
