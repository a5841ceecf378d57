#include "game/core/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/AudioManager.h"
#include "game/core/Extentions.h"
#include "game/core/SceneController.h"
#include "game/core/StateMachine.h"
#include "game/economy/CurrencyManager.h"
#include "game/level/EnvironmentManager.h"
#include "game/levelend/Finish.h"
#include "game/objects/BreakableObstacleManager.h"
#include "game/objects/CollectableStickmanManager.h"
#include "game/objects/MoneyManager.h"
#include "game/objects/StartStickman.h"
#include "game/services/Pelmora.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/ParticleManager.h"

namespace sf::game {

int GameManager::AnalyticsLevel() {
    const SceneController* controller = SceneController::Instance();
    return controller ? controller->levelNoText : 0;
}

void GameManager::Init() {
    StateMachine::Initialize();
    // The scene's managers initialise here, in their fixed order, as each of them exists.
    if (GunManager* guns = GunManager::Instance()) guns->Init();
    if (EnvironmentManager* environment = EnvironmentManager::Instance()) environment->Init();
    if (ParticleManager* particles = ParticleManager::Instance()) particles->Init();
    if (AudioManager* audio = AudioManager::Instance()) audio->Init();
    if (StartStickman* start = StartStickman::Instance()) start->Init();
    if (CollectableStickmanManager* stickmen = CollectableStickmanManager::Instance()) stickmen->Init();
    if (BreakableObstacleManager* breakables = BreakableObstacleManager::Instance()) breakables->Init();
    if (Finish* finish = Finish::Instance()) finish->Init();
    if (MoneyManager* money = MoneyManager::Instance()) money->Init();
    OnIntializationComplete.Raise();
}

void GameManager::StartLevel() {
    OnLevelStarted.Raise(AnalyticsLevel());
    StateMachine::StartGame();
    levelStartTime = Time::time();
    Log::Info("<b>Level <color=yellow>STARTED</color></b>");
}

void GameManager::SuccessLevel(float panelOpenDelay) {
    const int level = AnalyticsLevel();
    // The run's money and the balance come from the currency manager; a scene without one
    // has collected nothing.
    const CurrencyManager* currency = CurrencyManager::Instance();
    const int amount = currency ? currency->GetTemporaryCurrencyCount() : 0;
    const int totalMoney = currency ? currency->GetSumCurrencyCount() : 0;
    Pelmora::Event("money_gained_on_level_end", level,
                   Params::New().Set("gained_money_amount", amount).Set("total_money_amount", totalMoney));
    Pelmora::Transaction("money", level, amount, totalMoney, "money_gained_on_level_finish");
    OnLevelFinished.Raise();
    StateMachine::SuccessGame();
    OnLevelSuccess.Raise(level);
    (void)panelOpenDelay; // the success panel opens after it, in a scene with a UI manager
    Log::Info("<b>Level <color=green>COMPLETED</color> in <color=orange>" +
              Extentions::FormatFloat(Time::time() - levelStartTime, "0.0") + " </color>seconds</b>");
}

void GameManager::CheckLevelFailed(float panelOpenDelay) {
    if (gameState == GameState::LevelEnd) {
        // A fall inside the level-end course still wins; listeners see the finish twice.
        SuccessLevel(panelOpenDelay);
        OnLevelFinished.Raise();
        return;
    }
    OnLevelFinished.Raise();
    StateMachine::FailGame();
    OnLevelFailed.Raise(AnalyticsLevel());
    Log::Info("<b>Level <color=red>FAILED</color> at <color=orange>" +
              Extentions::FormatFloat(Time::time() - levelStartTime, "0.0") + " </color>seconds</b>");
}

} // namespace sf::game
