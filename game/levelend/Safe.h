#pragma once
// A safe in the level-end course. Every hit turns the wheel on its door; shot open, the door
// swings, its money flies to the runner and pays into the savings one piece at a time, and
// the safe tumbles away. Run into, it is gone without payout; a heavy one registers its segment.

#include "game/objects/Breakable.h"

namespace sf::game {

class Safe : public Breakable {
public:
    static constexpr int kLevelEndContactDamage = 50; // heavier safes register their segment
    static constexpr int kPayPerReward = 7;           // into the savings
    static constexpr int kCoinsPerReward = 10;        // flown to the level's money counter

    bool isVault = false; // not used by the safe
    Ref<Transform> doorPivotTransform;
    Ref<Transform> valveTransform;
    bool isOpened = false;

    // Creation-time setup: the level-end damage factor.
    void Awake() override;
    void Init() override;
    void Interract(Transform& interractor) override;
    // Ignored once open.
    void TakeDamage(int amount) override;
    void OnDestroyed() override {}

    // Seconds from the opening until reward `index` lands.
    [[nodiscard]] static float RewardFlightTime(int index);

private:
    void TurnValve();
    void PayOutRewards();
    void OpenDoor();
};

} // namespace sf::game
