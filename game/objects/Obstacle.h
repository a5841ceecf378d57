#pragma once
// A hazard that cannot be shot apart: touching it throws the runner on and costs stickmen.

#include "game/core/Interractable.h"
#include "game/core/LevelData.h"

namespace sf::game {

class Obstacle : public Interractable {
public:
    int damage = 0;                                       // stickmen lost on contact; set by the generator
    ObstacleType obstacleType = ObstacleType::SinglePipe; // model variant of the template
    bool disableOnRemoteConfig = false; // removed rather than made deadly by the remote switch

    static constexpr int kKillInstantlyDamage = 200;

    // Creation-time setup: the remote kill-instantly switch.
    void Awake() override;
    // Acts once: collider off, the runner thrown forward, stickmen lost, a pop, a haptic and
    // the analytics event.
    void Interract(Transform& interractor) override;
};

} // namespace sf::game
