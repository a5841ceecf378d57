#pragma once
// The ordinary breakable obstacle: one of eleven prepared models with their rewards.

#include "game/level/LevelData.h"
#include "game/objects/Breakable.h"

namespace sf::game {

class BreakableObstacle : public Breakable {
public:
    BreakableObstacleType _obstacleType = BreakableObstacleType::Empty; // set by the generator
    bool isVault = false; // a level-end obstacle whose rewards pay 5 instead of 1 each

    // Creation-time setup: the level-end damage factor and the remote kill-instantly switch.
    void Awake() override;
};

} // namespace sf::game
