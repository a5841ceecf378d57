#pragma once
// Runs at the start of every game scene, after the scene controller loaded the level numbers:
// has the level generator build the current normal level or the chosen bonus level.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/MonoSingleton.h"

namespace sf::game {

class Level;
class RoadPath;

class LevelManager : public MonoSingleton<LevelManager> {
public:
    bool isBonusLevel = false;
    int bonusLevelIndex = 0;
    // The level could not be built; the argument is the reason, for the player's message.
    Event<const std::string&> OnLevelLoadFailed;

    [[nodiscard]] int GetCurrentLevelIndex() const; // levelNo - 1
    [[nodiscard]] Level* GetCurrentLevelComponent() const;
    void Init();
    // The curved road of the level Init will build, for a scene built before its level; null
    // for a straight road.
    [[nodiscard]] std::shared_ptr<const RoadPath> PlannedRoad() const;
    // Set when the level could not be built: the level file's error, for the player's message.
    [[nodiscard]] const std::string& loadError() const noexcept { return error; }

    void Start() override { Init(); }

private:
    std::string error;
};

} // namespace sf::game
