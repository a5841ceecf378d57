#pragma once
// A giant that runs away and releases stickmen while it takes hits.

#include "engine/core/Color.h"
#include "game/objects/Breakable.h"

namespace sf::game {

class EscapingGiant : public Breakable {
public:
    float giantSize = 1.0f;
    int startStickmanCount = 0;
    int rewardStickmanAmount = 0;
    Color startColor = Colors::white;
};

} // namespace sf::game
