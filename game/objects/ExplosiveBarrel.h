#pragma once
// A breakable barrel. For now it behaves as a plain breakable: hit points, the hit pulse, a
// blast when it breaks, and a knock-back when the runner runs into it.

#include "game/objects/Breakable.h"

namespace sf::game {

class ExplosiveBarrel : public Breakable {
public:
    int exlosionDamage = 0; // damage of its explosion

    static constexpr int kBlastEffect = 2;

    void Init() override;
    void Interract(Transform& interractor) override;
    void TakeDamage(int amount) override;
    void OnDestroyed() override;
};

} // namespace sf::game
