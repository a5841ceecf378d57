#pragma once
// A giant that holds stickmen. For now it behaves as a plain breakable: hit points, the hit
// pulse, gone when they run out, and a knock-back when the runner runs into it.

#include "engine/core/Color.h"
#include "game/objects/Breakable.h"

namespace sf::game {

class EscapingGiant : public Breakable {
public:
    float giantSize = 1.0f;
    int startStickmanCount = 0;
    int rewardStickmanAmount = 0;
    Color startColor = Colors::white;

    void Init() override;
    void Interract(Transform& interractor) override;
    void TakeDamage(int amount) override;
    void OnDestroyed() override {}
};

} // namespace sf::game
