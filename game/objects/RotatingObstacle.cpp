/*
 * Enables a Rotator when the level-start event fires. Start takes a token for the subscription and
 * OnDestroy gives it back, because the subscribed lambda holds a bare this that must not outlive
 * the object.
 */
#include "game/objects/RotatingObstacle.h"

#include "game/core/GameManager.h"
#include "game/objects/Rotator.h"

namespace sf::game {

void RotatingObstacle::Start() {
    GameManager* gm = GameManager::Instance();
    if (!gm || listening) return;
    levelStarted = gm->OnLevelStarted.Subscribe([this](int level) { StartTurning(level); });
    listening = true;
}

void RotatingObstacle::OnDestroy() {
    if (!listening) return;
    if (GameManager* gm = GameManager::Instance()) gm->OnLevelStarted.Unsubscribe(levelStarted);
}

void RotatingObstacle::StartTurning(int /*level*/) {
    if (Rotator* r = rotator.Get()) r->SetEnabled(true);
}

} // namespace sf::game
