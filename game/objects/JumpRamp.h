#pragma once
// A ramp that throws the character through the air.

#include "game/core/Interractable.h"

namespace sf::game {

class JumpRamp : public Interractable {
public:
    float jumpHeight = 0.0f;
    float jumpRange = 0.0f;
    float jumpTime = 0.0f; // seconds
};

} // namespace sf::game
