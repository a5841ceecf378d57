#pragma once
// The spine of one level: its state, the lifecycle operations and the events every other part
// listens to. One per game scene; a reload builds a new one with no listeners.

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/MonoSingleton.h"
#include "game/core/GameState.h"

namespace sf::game {

class GameManager : public MonoSingleton<GameManager> {
public:
    Event<int> OnLevelStarted;                 // analytics level number
    Event<> OnLevelFinished;                   // the run is over, whatever the outcome
    Event<int> OnLevelSuccess;                 // analytics level number
    Event<int> OnLevelFailed;                  // analytics level number
    Event<> OnSuccessPanelOpened;
    Event<> OnFailPanelOpened;
    Event<> OnTemporaryCurrencyCollected;
    Event<int> OnUIFillableCompleted;          // index of the completed weapon-unlock step
    Event<> OnStickmanCollected;
    Event<int> OnGunChanged;                   // the new gun index
    Event<> OnStickmanCountUpgraded;
    Event<> OnIncomeUpgraded;
    Event<> OnDamageUpgraded;
    Event<> OnRangeUpgraded;
    Event<> OnLevelEndEntered;
    Event<> OnIntializationComplete;

    float levelStartTime = 0.0f; // play time at StartLevel, seconds; for the log lines only
    GameState gameState = GameState::Standby;
    // The scene's managers, in the order Init starts them; supplied by the scene builder,
    // since they live in the layers above.
    std::vector<std::function<void()>> initOrder;

    // Called once per scene by the level generator after the level is built.
    void Init();
    // Called by the start overlay on the first touch.
    void StartLevel();
    void SuccessLevel(float panelOpenDelay);
    void CheckLevelFailed(float panelOpenDelay);

    // The analytics level number, read at the moment of use (0 without a scene controller).
    [[nodiscard]] static int AnalyticsLevel();
};

} // namespace sf::game
