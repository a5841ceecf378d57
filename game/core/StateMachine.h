#pragma once
// Static front over the game manager's state. The setters never raise events; the events
// belong to the GameManager operations. Without a game manager in the scene nothing changes.

#include "game/core/GameState.h"

namespace sf::game {

class StateMachine {
public:
    static void Initialize();
    static void StartGame();
    static void EnterLevelEnd();
    static void SuccessGame();
    static void FailGame();
    [[nodiscard]] static bool isGamePlaying();
    [[nodiscard]] static bool isGameSucceed();
    [[nodiscard]] static bool isGameFailed();

private:
    static void Set(GameState state);
    [[nodiscard]] static bool Is(GameState state);
};

} // namespace sf::game
