#pragma once
// A money pickup on the road, worth 1 in the level's collected money: touched, it sends a coin
// flying to the money counter, which adds the money when the coin lands. As a breakable's
// reward it needs no preparation.

#include "game/core/Interractable.h"
#include "game/objects/IBreakeReward.h"

namespace sf::game {

class Collectable : public Interractable, public IBreakeReward {
public:
    static constexpr int kWorth = 1;

    void Activate() override {}
    void Interract(Transform& interractor) override;
    // The pickup's whole answer: collider off, a light haptic, the coin's flight, a shrink, a
    // pop, and the object gone 0.31 s later.
    void Collect();
};

} // namespace sf::game
