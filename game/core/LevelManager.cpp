#include "game/core/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "game/core/SceneController.h"
#include "game/level/Level.h"
#include "game/level/LevelGenerator.h"
#include "game/ui/LevelLoadErrorPanel.h"

namespace sf::game {

int LevelManager::GetCurrentLevelIndex() const {
    const SceneController* controller = SceneController::Instance();
    return (controller ? controller->levelNo : 1) - 1;
}

Level* LevelManager::GetCurrentLevelComponent() const { return scene().Find<Level>(); }

void LevelManager::Init() {
    isBonusLevel = Prefs::GetInt("IsBonusLevel", 0) == 1;
    bonusLevelIndex = Prefs::GetInt("BonusLevelIndex", 0);
    LevelGenerator* generator = LevelGenerator::Instance();
    if (!generator) {
        error = "no level generator in the game";
        Log::Error(error);
        LevelLoadErrorPanel::Show(scene(), error);
        return;
    }
    bool built;
    if (isBonusLevel) {
        built = generator->LoadBonusLevel(bonusLevelIndex);
        Prefs::SetInt("IsBonusLevel", 0); // a bonus level is played once
    } else {
        built = generator->LoadLevel(GetCurrentLevelIndex() + 1);
    }
    error = built ? std::string() : generator->lastError();
    if (!built) LevelLoadErrorPanel::Show(scene(), error);
}

} // namespace sf::game
