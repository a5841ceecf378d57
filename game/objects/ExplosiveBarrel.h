#pragma once
// A barrel that blows up: shot apart or run into, it bursts over a box around it and hurts what
// stands there, so barrels set each other off in a chain. Its rewards pay out when it is shot.

#include "engine/physics/LayerMask.h"
#include "game/objects/Breakable.h"

namespace sf::game {

class ExplosiveBarrel : public Breakable {
public:
    static constexpr int kExplosionEffect = 6;
    static constexpr int kRewardLandEffect = 2;
    static constexpr int kRegistersAboveDamage = 50; // a heavier barrel counts as a course block
    static inline const Vec3 kBlastHalfSize{5.0f, 1.0f, 4.0f};

    LayerMask _obstacleMask;  // what the explosion reaches
    int exlosionDamage = 0;   // damage of its explosion; from the level file

    void Init() override;
    // Collider off, runner thrown back with `damage` stickmen lost, then the blast, which on
    // contact hurts only the ordinary breakable blocks.
    void Interract(Transform& interractor) override;
    void TakeDamage(int amount) override;
    // The blast, hurting every breakable around.
    void OnDestroyed() override;

private:
    void Explode(bool obstaclesOnly);
    void PayOutRewards();
    void HomeInOnRunner(Transform& reward, const Vec3& landEffectAt);

    bool exploded = false; // a barrel blows up once, however the chain comes back to it
};

} // namespace sf::game
