/*
 * Carries a level from start to outcome by driving the state machine, the panels, the analytics
 * and the events in a fixed order. Init runs the supplied managers, StartLevel stamps the time,
 * and SuccessLevel or CheckLevelFailed ends the run and logs the time since that stamp. Panels,
 * currency and the end course are looked up at the moment of use; when one is absent, its step is
 * skipped or its counts are zero.
 */
#include "game/core/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Extentions.h"
#include "game/core/ICurrencyCounts.h"
#include "game/core/ILevelEndCourse.h"
#include "game/core/ILevelPanels.h"
#include "game/core/SceneController.h"
#include "game/core/StateMachine.h"
#include "game/services/Pelmora.h"

namespace sf::game {

int GameManager::AnalyticsLevel() {
    const SceneController* controller = SceneController::Instance();
    return controller ? controller->levelNoText : 0;
}

void GameManager::Init() {
    // The state machine is initialised before any manager, and the completion event is raised
    // after the last one, so its listeners can count on every entry of initOrder having run.
    StateMachine::Initialize();
    for (const std::function<void()>& init : initOrder) init();
    OnIntializationComplete.Raise();
}

void GameManager::StartLevel() {
    // Listeners hear of the start before StateMachine::StartGame runs and before levelStartTime is
    // set, so a handler that reads the stamp here gets the old value.
    OnLevelStarted.Raise(AnalyticsLevel());
    StateMachine::StartGame();
    if (ILevelPanels* panels = ILevelPanels::Find()) panels->OpenGamePanel(0.0f);
    levelStartTime = Time::time();
    Log::Info("<b>Level <color=yellow>STARTED</color></b>");
}

void GameManager::SuccessLevel(float panelOpenDelay) {
    // Read once, so the money reports, the completion report and OnLevelSuccess carry the same
    // number whatever the listeners do in between.
    const int level = AnalyticsLevel();
    // The run's money and the balance come from the currency manager; a scene without one
    // has collected nothing.
    const ICurrencyCounts* currency = SceneManager::Find<ICurrencyCounts>();
    const int amount = currency ? currency->GetTemporaryCurrencyCount() : 0;
    const int totalMoney = currency ? currency->GetSumCurrencyCount() : 0;
    Pelmora::Event("money_gained_on_level_end", level,
                   Params::New().Set("gained_money_amount", amount).Set("total_money_amount", totalMoney));
    Pelmora::Transaction("money", level, amount, totalMoney, "money_gained_on_level_finish");
    if (const ILevelEndCourse* course = SceneManager::Find<ILevelEndCourse>())
        Pelmora::LevelCompleted(level, course->LevelCompletedReport(amount));
    // OnLevelFinished comes before the state machine's success step and OnLevelSuccess after it.
    // The money has been read and reported by then, so a listener that changes the balance does
    // not alter the report.
    OnLevelFinished.Raise();
    StateMachine::SuccessGame();
    OnLevelSuccess.Raise(level);
    if (ILevelPanels* panels = ILevelPanels::Find()) panels->OpenSuccessPanel(panelOpenDelay);
    Log::Info("<b>Level <color=green>COMPLETED</color> in <color=orange>" +
              Extentions::FormatFloat(Time::time() - levelStartTime, "0.0") + " </color>seconds</b>");
}

void GameManager::CheckLevelFailed(float panelOpenDelay) {
    // This must be tested before anything is raised: inside the course the call turns into a
    // success and must not reach FailGame.
    if (gameState == GameState::LevelEnd) {
        // A fall inside the level-end course still wins; listeners see the finish twice.
        SuccessLevel(panelOpenDelay);
        OnLevelFinished.Raise();
        return;
    }
    OnLevelFinished.Raise();
    StateMachine::FailGame();
    // Here the panel is asked to open before the outcome event, the reverse of SuccessLevel.
    if (ILevelPanels* panels = ILevelPanels::Find()) panels->OpenFailPanel(panelOpenDelay);
    OnLevelFailed.Raise(AnalyticsLevel());
    Log::Info("<b>Level <color=red>FAILED</color> at <color=orange>" +
              Extentions::FormatFloat(Time::time() - levelStartTime, "0.0") + " </color>seconds</b>");
}

} // namespace sf::game
