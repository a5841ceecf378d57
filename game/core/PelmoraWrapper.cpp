/*
 * Relays the game manager's level events to Pelmora. Start subscribes and keeps the tokens, which
 * OnDestroy hands back.
 */
#include "game/core/PelmoraWrapper.h"

#include "game/core/GameManager.h"
#include "game/services/Pelmora.h"

namespace sf::game {

void PelmoraWrapper::Start() {
    GameManager* manager = GameManager::Instance();
    // Nothing is subscribed in this case, and gameManager stays empty, so OnDestroy has nothing to
    // undo.
    if (!manager) return;
    gameManager = manager;
    levelStarted = manager->OnLevelStarted.Subscribe([this](int level) { PelmoraLevelStarted(level); });
    levelFailed = manager->OnLevelFailed.Subscribe([this](int level) { PelmoraLevelFailed(level); });
}

void PelmoraWrapper::OnDestroy() {
    // The handlers capture this, so they must go before the wrapper does; the check covers a
    // manager destroyed first.
    if (GameManager* manager = gameManager.Get()) {
        manager->OnLevelStarted.Unsubscribe(levelStarted);
        manager->OnLevelFailed.Unsubscribe(levelFailed);
    }
}

void PelmoraWrapper::PelmoraLevelStarted(int level) { Pelmora::LevelStarted(level); }
void PelmoraWrapper::PelmoraLevelFailed(int level) { Pelmora::LevelFailed(level); }
void PelmoraWrapper::PelmoraLevelCompleted(int level) { Pelmora::LevelCompleted(level); }

void PelmoraWrapper::Event(const std::string& eventName) { Pelmora::Event(eventName, GameManager::AnalyticsLevel()); }

} // namespace sf::game
