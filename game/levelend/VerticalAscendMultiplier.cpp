/*
 * Lifts the player with one tween and uses its updates to trigger the rungs that have been passed.
 * ActivateMultiplier starts the tween, CheckMultipliers compares heights and moves
 * currentMultiplierIndex on, and TriggerMultiplier animates the rung and sets the currency's
 * factor. The index only goes up, so a rung is not triggered twice by the climb.
 */
#include "game/levelend/VerticalAscendMultiplier.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/core/Haptics.h"
#include "game/economy/CurrencyManager.h"
#include "game/player/Player.h"
#include "game/feedback/UISuccessPanelCurrencyCount.h"

namespace sf::game {

void VerticalAscendMultiplier::ActivateMultiplier() {
    Player* player = Player::Instance();
    if (!player) return;
    Transform& climber = player->transform();
    playerTransform = climber;
    Ref<VerticalAscendMultiplier> self = *this;
    Tweens::MoveY(climber, climber.position().y + ascendHeight, ascendTime)
        .SetEase(Ease::OutSine)
        .OnUpdate([self] {
            if (VerticalAscendMultiplier* ladder = self.Get()) ladder->CheckMultipliers();
        })
        .OnComplete([] {
            if (GameManager* gm = GameManager::Instance()) gm->SuccessLevel(kSuccessPanelDelay);
        });
}

void VerticalAscendMultiplier::CheckMultipliers() {
    const Transform* climber = playerTransform.Get();
    if (!climber) return;
    // Loops because one update may pass several rungs. The first rung not yet passed ends the
    // search, so the list has to be in rising order.
    while (currentMultiplierIndex < static_cast<int>(multipliers.size())) {
        const Transform* rung = multipliers[static_cast<size_t>(currentMultiplierIndex)].Get();
        // A rung level with the player does not count as passed. An empty entry does, so it still
        // sets its factor and cannot block the rungs above it.
        if (rung && climber->position().y <= rung->position().y) return;
        TriggerMultiplier(currentMultiplierIndex);
        ++currentMultiplierIndex;
    }
}

void VerticalAscendMultiplier::TriggerMultiplier(int index) {
    if (index < 0 || index >= static_cast<int>(multipliers.size())) return;
    if (Transform* rung = multipliers[static_cast<size_t>(index)].Get()) {
        Tweens::PunchScale(*rung, Vec3(0.4f), 0.5f, 0, 0);
        // The test for an empty list also guards the modulo; with 3 colours, rung 4 takes colour
        // 1.
        if (MeshRenderer* renderer = rung->gameObject().GetComponent<MeshRenderer>(); renderer && !multiplierColors.empty())
            renderer->material().color = multiplierColors[static_cast<size_t>(index) % multiplierColors.size()];
    }
    Haptics::Light();
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!currency) {
        Log::Info("You need to add a currency in order to make multipliers work");
        return;
    }
    // Set outright, not added up: rung 0 gives 1.0 and rung 3 gives 1.3, so the last rung
    // triggered decides. The display is told afterwards so that it can work with the new factor.
    currency->multiplierAmount = 1.0f + 0.1f * static_cast<float>(index);
    if (UISuccessPanelCurrencyCount* display = UISuccessPanelCurrencyCount::Instance()) display->AssignCurrencyAmountToDisplay();
}

} // namespace sf::game
