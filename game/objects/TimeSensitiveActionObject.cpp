/*
 * Connects the level's start and finish events to the two virtual actions of a derived class. A
 * class that overrides Start or OnDestroy must call these versions, or the subscriptions are not
 * made or not ended.
 */
#include "game/objects/TimeSensitiveActionObject.h"

#include "game/core/GameManager.h"

namespace sf::game {

void TimeSensitiveActionObject::Start() {
    GameManager* gm = GameManager::Instance();
    if (!gm || listening) return;
    levelStarted = gm->OnLevelStarted.Subscribe([this](int level) { StartAction(level); });
    levelFinished = gm->OnLevelFinished.Subscribe([this] { StopAction(); });
    listening = true;
}

void TimeSensitiveActionObject::OnDestroy() {
    if (!listening) return;
    if (GameManager* gm = GameManager::Instance()) {
        gm->OnLevelStarted.Unsubscribe(levelStarted);
        gm->OnLevelFinished.Unsubscribe(levelFinished);
    }
}

} // namespace sf::game
