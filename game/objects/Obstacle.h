#pragma once
// A hazard that cannot be shot apart: touching it costs stickmen.

#include "game/level/LevelData.h"
#include "game/objects/Interractable.h"

namespace sf::game {

class Obstacle : public Interractable {
public:
    int damage = 0;                                 // stickmen lost on contact; set by the generator
    ObstacleType obstacleType = ObstacleType::SinglePipe; // model variant of the template
    bool disableOnRemoteConfig = false;             // removed rather than made deadly by the remote switch

    // Creation-time setup: the remote kill-instantly switch.
    void Awake() override;
};

} // namespace sf::game
