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

    // levelNo - 1 as it was when this level began: a reward that moves levelNo on during the
    // level (the unlock bar's video) changes the next level, not the offers of this one.
    [[nodiscard]] int GetCurrentLevelIndex() const;
    [[nodiscard]] Level* GetCurrentLevelComponent() const;
    void Init();
    // The curved road of the level Init will build, for a scene built before its level; null
    // for a straight road.
    [[nodiscard]] std::shared_ptr<const RoadPath> PlannedRoad() const;
    // Set when the level could not be built: the level file's error, for the player's message.
    [[nodiscard]] const std::string& loadError() const noexcept { return error; }
    // The bonus level file this scene plays, 0 for a normal level; before Init, the stored request.
    [[nodiscard]] int PlayedBonusLevel() const;

    void Start() override { Init(); }

private:
    [[nodiscard]] static int LiveLevelIndex();

    std::string error;
    int playedLevelIndex = -1; // taken by Init
};

} // namespace sf::game
