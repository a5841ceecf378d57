/*
 * Reads and writes the state kept in the game manager, holding none itself. The named operations
 * set a state from whatever state came before, so the order of play is up to the callers.
 */
#include "game/core/StateMachine.h"

#include "game/core/GameManager.h"

namespace sf::game {

const char* ToString(GameState state) noexcept {
    switch (state) {
    case GameState::Standby: return "Standby";
    case GameState::Playing: return "Playing";
    case GameState::LevelEnd: return "LevelEnd";
    case GameState::Success: return "Success";
    case GameState::Fail: return "Fail";
    }
    // Reached only by a value outside the enumerators. Without a default label, compilers can warn
    // when a new state has no case.
    return "Unknown";
}

void StateMachine::Set(GameState state) {
    if (GameManager* gm = GameManager::Instance()) gm->gameState = state;
}

bool StateMachine::Is(GameState state) {
    const GameManager* gm = GameManager::Instance();
    // Without a manager every question is answered with false, so isGameFailed() being false does
    // not mean that a game is running.
    return gm && gm->gameState == state;
}

void StateMachine::Initialize() { Set(GameState::Standby); }
void StateMachine::StartGame() {
    if (!Is(GameState::Playing)) Set(GameState::Playing);
}
void StateMachine::EnterLevelEnd() {
    if (!Is(GameState::LevelEnd)) Set(GameState::LevelEnd);
}
void StateMachine::SuccessGame() {
    if (!Is(GameState::Success)) Set(GameState::Success);
}
void StateMachine::FailGame() {
    if (!Is(GameState::Fail)) Set(GameState::Fail);
}
bool StateMachine::isGamePlaying() { return Is(GameState::Playing); }
bool StateMachine::isGameSucceed() { return Is(GameState::Success); }
bool StateMachine::isGameFailed() { return Is(GameState::Fail); }

} // namespace sf::game
