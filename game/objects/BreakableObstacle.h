#pragma once
// The ordinary breakable obstacle: one of eleven prepared models with their rewards. Shot
// apart, it throws its rewards onto the road ahead (in the level-end course they home in on
// the runner and pay at once); run into with more stickmen than its damage, it is pushed
// through and gone without payout.

#include "game/core/LevelData.h"
#include "game/objects/Breakable.h"

namespace sf::game {

class FractureObstacle;

class BreakableObstacle : public Breakable {
public:
    Ref<FractureObstacle> fractureObstacle; // a shatter effect the scene may link; the block never calls it
    BreakableObstacleType _obstacleType = BreakableObstacleType::Empty; // set by the generator
    bool isVault = false; // a level-end obstacle whose rewards pay 5 instead of 1 each

    static constexpr int kBreakBurstEffect = 2;

    // Creation-time setup: the level-end damage factor and the remote kill-instantly switch.
    void Awake() override;
    void Init() override;
    void Interract(Transform& interractor) override;
    void TakeDamage(int amount) override;
    void OnDestroyed() override {}

private:
    void PayOutRewards();
    void HomeInOnRunner(Transform& reward) const;
    // Off the obstacle and in one jump onto the road 10 to 12 units further on.
    static void SendToCounter(Transform& reward);
};

} // namespace sf::game
