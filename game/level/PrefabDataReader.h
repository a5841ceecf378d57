#pragma once
// The inverse of the level generator: scans a level scene built like a generated level and
// fills the level document the generator would have built it from, then writes it as the
// level's file. Started by hand from the authoring tools; the game never calls it.

#include <string>
#include <string_view>

#include "engine/scene/MonoSingleton.h"
#include "game/core/LevelData.h"

namespace sf::game {

class PrefabDataReader : public MonoSingleton<PrefabDataReader> {
public:
    LevelData _levelData;
    std::string shippedDataFolder; // where LevelsData/ and BonusLevelsData/ are written

    // Scans the scene and writes the level's file; false (and `lastError`) when the scene has
    // no level, its name makes no plain file name, the document breaks the format's limits or
    // the file cannot be written. Nothing is written then.
    bool ReadData(bool isBonusLevel);
    // The scan alone: `_levelData` from the scene, in the generator's order within each list.
    void Scan();
    // The scanned document as text, after checking that the game would load it.
    [[nodiscard]] bool Serialise(std::string& text);
    [[nodiscard]] const std::string& lastError() const noexcept { return error; }

    // The level object's name with "(Clone)" (and for a bonus level "Bonus_") removed; empty
    // when what is left is not a plain file name (only letters, digits, '_' and '-').
    [[nodiscard]] static std::string FileName(std::string levelObjectName, bool isBonusLevel);
    [[nodiscard]] std::string FilePath(const std::string& fileName, bool isBonusLevel) const;

    void FindRoadParts();
    void FindCollectableStickmans();
    void FindAllMoney();
    void FindAllBreakableObstacles();
    void AssignLevelInfo();
    void ReadFinishData();
    void FindAllGates();
    void FindSkinCases();
    void FindExplosiveBarrels();
    void FindAllGiants();
    void FindAllJumpRamps();
    void FindAllTurnPlatforms();
    void FindAllObstacles();
    void FindAllRotatingObstacles();
    void FindAllSigns();
    void FindTutorialObject();
    void FindRoaringGiantsObject();
    void FindBonusLevelSign();

private:
    [[nodiscard]] Scene& LevelScene() const;
    [[nodiscard]] GameObject* BreakableGroup() const;

    std::string error;
};

} // namespace sf::game
