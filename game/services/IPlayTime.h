#pragma once
// The player's total play time across runs, as the rewarded-video events report it. The time
// manager of the game scene implements it; services reach it through Find, so they never depend
// on the layers above.

#include "engine/scene/SceneManager.h"

namespace sf::game {

class IPlayTime {
public:
    virtual ~IPlayTime() = default;

    // Seconds: the stored time of every earlier run plus this run's play clock.
    [[nodiscard]] virtual float GetTotalPlayTime() const = 0;

    // The live scene's play time, or null.
    [[nodiscard]] static const IPlayTime* Find() { return SceneManager::Find<IPlayTime>(); }
};

} // namespace sf::game
