/*
 * Activates the rewards on a platform as soon as it starts, then waits for the level-start event
 * to enable its Rotator. OnDestroy ends the subscription, whose lambda holds a bare this.
 */
#include "game/objects/TurnPlatform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/objects/IBreakeReward.h"
#include "game/objects/Rotator.h"

namespace sf::game {

void TurnPlatform::Start() {
    // Runs ahead of the manager check, so rewards are activated even without a GameManager; empty
    // references and objects without an IBreakeReward are skipped.
    for (const Ref<Transform>& reward : breakeRewards)
        if (Transform* t = reward.Get())
            if (IBreakeReward* r = t->GetComponent<IBreakeReward>()) r->Activate();
    GameManager* gm = GameManager::Instance();
    if (!gm || listening) return;
    levelStarted = gm->OnLevelStarted.Subscribe([this](int level) { StartTurning(level); });
    listening = true;
}

void TurnPlatform::OnDestroy() {
    if (!listening) return;
    if (GameManager* gm = GameManager::Instance()) gm->OnLevelStarted.Unsubscribe(levelStarted);
}

void TurnPlatform::StartTurning(int /*level*/) {
    if (Rotator* r = rotator.Get()) r->SetEnabled(true);
}

} // namespace sf::game
