#pragma once
// What the bonus-level offer's reward asks of the start screen's bonus levels: unlock (and start)
// bonus level `index`, as its own button's video would. The bonus-level manager implements it.

#include "engine/scene/SceneManager.h"

namespace sf::game {

class IBonusLevelUnlocks {
public:
    virtual ~IBonusLevelUnlocks() = default;

    virtual void UnlockLevel(int index) = 0;

    // The live scene's bonus levels, or null.
    [[nodiscard]] static IBonusLevelUnlocks* Find() { return SceneManager::Find<IBonusLevelUnlocks>(); }
};

} // namespace sf::game
