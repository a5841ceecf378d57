#pragma once
// What the level manager asks of the offer pop-ups once the level is built. The pop-up manager
// implements it; the core reaches it through Find, so it never depends on the panels. A scene
// without offers (tests, tools) simply has none.

#include "engine/scene/SceneManager.h"

namespace sf::game {

class ILevelOffers {
public:
    virtual ~ILevelOffers() = default;

    // Picks at most one level-start offer; a bonus level gets the lucky spin on odd level indices.
    virtual void HandleLevelPopUpOffer(bool isBonusLevel) = 0;

    // The live scene's offers, or null.
    [[nodiscard]] static ILevelOffers* Find() { return SceneManager::Find<ILevelOffers>(); }
};

} // namespace sf::game
