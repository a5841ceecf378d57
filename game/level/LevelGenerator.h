#pragma once
// Turns one level document into the objects of the game scene: the level root, a group per
// list, every element from its template with the record's values copied in after the
// element's own creation-time setup, and finally the game manager's initialisation.
// One generator lives for the whole run; a second one removes itself.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/core/ILevelGenerator.h"
#include "game/core/LevelData.h"
#include "game/core/RoadPath.h"

namespace sf::game {

class LevelGenerator : public Component, public ILevelGenerator {
public:
    [[nodiscard]] static LevelGenerator* Instance() { return instance.Get(); }

    // Templates, supplied with the scene.
    Template _roadPartPrefab;
    float _roadPartLength = 30.0f; // of the road part template along z; a curved road scales parts down from it
    Template _collectableStickmanPrefab;
    Template _moneyPrefab;
    Template _tutorialObjectsPrefab;
    Template _roaringGiantsPrefab;
    std::vector<Template> _breakableObstaclePrefabs; // one per BreakableObstacleType, 0..10
    Template _finishPrefab;                          // until the breakable level end was completed once
    Template _finishPrefab2;                         // after that
    Template _mathGatesPrefab;
    Template _skinCasePrefab;
    Template _escapingGiantPrefab;
    Template _explosiveBarrelPrefab;
    Template _jumpRampPrefab;
    Template _turnPlatformPrefab;
    std::vector<Template> _obstaclePrefabs; // spike, vertical pipe, single pipe, double pipe
    Template _rotatingObstaclePrefab;
    Template _signPrefab;
    Template _bonusLevelSign;

    Ref<GameObject> _baseLevelObject;
    std::shared_ptr<const RoadPath> road; // the level's curved road; null for a straight one
    Ref<GameObject> _breakablesObstacleObject;

    std::string shippedDataFolder; // where LevelsData/ and BonusLevelsData/ are

    // Both return false, log the file and the position and build nothing when the file is
    // missing or cannot be parsed; `lastError` then says why.
    bool LoadLevel(int levelNo) override;
    bool LoadBonusLevel(int levelNo) override;
    void BuildLevel(const LevelData& data, const std::string& levelNoText);
    [[nodiscard]] const std::string& lastError() const noexcept override { return error; }
    [[nodiscard]] std::shared_ptr<const RoadPath> ReadRoadPath(int levelNo, bool bonus) const override;

    [[nodiscard]] std::string LevelPath(int levelNo) const;
    [[nodiscard]] std::string BonusLevelPath(int levelNo) const;

    void BuildRoadCo(const std::vector<RoadPartData>& list);
    void BuildTutorialObjects(const std::vector<TutorialData>& list);
    void CreateMoneyCollecables(const std::vector<MoneyData>& list);
    void CreateCollectableStickmans(const std::vector<CollectableStickmanData>& list);
    void CreateBreakableObstacles(const std::vector<BreakableObstacleData>& list);
    void BuildSkinCases(const std::vector<SkinCaseData>& list);
    void BuildExplosiveBarrels(const std::vector<ExplosiveBarrelData>& list);
    void BuildEscapingGiants(const std::vector<EscapingGiantData>& list);
    void BuildFinish(const FinishData& data);
    void BuildGates(const std::vector<MathGateData>& list);
    void BuildJumpRamps(const std::vector<JumpRampData>& list);
    void BuildTurnPlatforms(const std::vector<TurnPlatformData>& list);
    void BuildObstacles(const std::vector<ObstacleData>& list);
    void BuildRotatingObstacles(const std::vector<RotatingObstacleData>& list);
    void BuildSigns(const std::vector<SignData>& list);
    void BuildRoaringGiants(const std::vector<RoaringGiantsData>& list);
    void BuildBonusLevelSign(const std::vector<BonusLevelSignData>& list);

    // Template entries chosen by a record's type; unlisted values take the last entry.
    [[nodiscard]] static size_t BreakableTemplateIndex(BreakableObstacleType type);
    [[nodiscard]] static size_t ObstacleTemplateIndex(ObstacleType type);

    void Awake() override;
    void OnDestroy() override;

private:
    bool Load(const std::string& path, int levelNo);
    [[nodiscard]] Scene& LevelScene() const;
    Transform& Group(const char* name);
    GameObject& Place(const Template& t, const Vec3& position, const Quat& rotation, Transform& parent);

    static inline Ref<LevelGenerator> instance;
    std::string error;
};

} // namespace sf::game
