#pragma once
// What the level's lifecycle asks of the screen-space panels. The UI manager implements it; the
// game manager and the scene controller reach it through Find, so the game's core never depends on
// the panels themselves. A scene without panels (tests, tools) simply has none.

#include "engine/scene/SceneManager.h"

namespace sf::game {

class ILevelPanels {
public:
    virtual ~ILevelPanels() = default;

    virtual void Init() = 0;          // scene initialisation, before the environment
    virtual void InitUnlockBar() = 0; // the weapon-unlock bar, after the environment
    virtual void OpenGamePanel(float delay) = 0;
    virtual void OpenSuccessPanel(float delay) = 0;
    virtual void OpenFailPanel(float delay) = 0;
    virtual void FadeInLevelTransitionPanel() = 0; // covers the screen before another scene loads

    // The live scene's panels, or null.
    [[nodiscard]] static ILevelPanels* Find() { return SceneManager::Find<ILevelPanels>(); }
};

} // namespace sf::game
