/*
 * Decides which level a scene plays and has the generator build it. Init takes a snapshot of the
 * level index and the bonus request, and from then on the getters answer from that snapshot;
 * before it they read the live values, so a scene can ask for its road ahead of Init. A failed
 * build ends in OnLevelLoadFailed, a successful one goes on to the offers.
 */
#include "game/core/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/BonusLevelSelectorData.h"
#include "game/core/ILevelGenerator.h"
#include "game/core/ILevelOffers.h"
#include "game/core/Level.h"
#include "game/core/RoadPath.h"
#include "game/core/SceneController.h"

namespace sf::game {

// Zero-based: levelNo 7 gives 6, and without a controller the result is 0, the first level.
int LevelManager::LiveLevelIndex() {
    const SceneController* controller = SceneController::Instance();
    return (controller ? controller->levelNo : 1) - 1;
}

int LevelManager::GetCurrentLevelIndex() const {
    return playedLevelIndex >= 0 ? playedLevelIndex : LiveLevelIndex();
}

Level* LevelManager::GetCurrentLevelComponent() const { return scene().Find<Level>(); }

std::shared_ptr<const RoadPath> LevelManager::PlannedRoad() const {
    const ILevelGenerator* generator = SceneManager::Find<ILevelGenerator>();
    if (!generator) return nullptr;
    if (Prefs::GetInt("IsBonusLevel", 0) == 1)
        return generator->ReadRoadPath(Prefs::GetIntInRange("BonusLevelIndex", 0, 0, kMostBonusLevels), true);
    return generator->ReadRoadPath(LiveLevelIndex() + 1, false); // the level Init will build
}

int LevelManager::PlayedBonusLevel() const {
    // Init clears the stored flag, so after it only the members still know that this is a bonus
    // level.
    if (playedLevelIndex >= 0) return isBonusLevel ? bonusLevelIndex : 0;
    return Prefs::GetInt("IsBonusLevel", 0) == 1 ? Prefs::GetIntInRange("BonusLevelIndex", 0, 0, kMostBonusLevels) : 0;
}

void LevelManager::Init() {
    playedLevelIndex = LiveLevelIndex();
    isBonusLevel = Prefs::GetInt("IsBonusLevel", 0) == 1;
    bonusLevelIndex = Prefs::GetIntInRange("BonusLevelIndex", 0, 0, kMostBonusLevels);
    // The generator lives for the whole run, outside the game scene.
    ILevelGenerator* generator = SceneManager::Find<ILevelGenerator>();
    // This exit comes before the stored bonus flag is cleared, so the request stays pending.
    if (!generator) {
        error = "no level generator in the game";
        Log::Error(error);
        OnLevelLoadFailed.Raise(error);
        return;
    }
    bool built;
    if (isBonusLevel) {
        built = generator->LoadBonusLevel(bonusLevelIndex);
        // Cleared even when the build failed, so the next scene plays a normal level.
        Prefs::SetInt("IsBonusLevel", 0); // a bonus level is played once
    } else {
        built = generator->LoadLevel(GetCurrentLevelIndex() + 1);
    }
    error = built ? std::string() : generator->lastError();
    if (!built) {
        OnLevelLoadFailed.Raise(error);
        return;
    }
    if (ILevelOffers* offers = ILevelOffers::Find()) offers->HandleLevelPopUpOffer(isBonusLevel);
}

} // namespace sf::game
