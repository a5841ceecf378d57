/*
 * Builds a playable level from a JSON document. LoadLevel and LoadBonusLevel choose the path, Load
 * parses the file, and BuildLevel creates the root object and hands each list of records to its
 * own builder. Most elements go through Place, which moves them onto the road's curve when the
 * level has one, so `road` must be set before the builders run. Skin cases, barrels and escaping
 * giants are put under the group made by CreateBreakableObstacles, which therefore has to run
 * before them. The game manager is initialised last, once the objects exist.
 */
#include "game/level/LevelGenerator.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/levelend/Finish.h"
#include "game/objects/BreakableObstacle.h"
#include "game/objects/BreakableObstacleManager.h"
#include "game/objects/CollectableStickmanManager.h"
#include "game/objects/EscapingGiant.h"
#include "game/objects/ExplosiveBarrel.h"
#include "game/objects/JumpRamp.h"
#include "game/objects/MathGates.h"
#include "game/objects/Obstacle.h"
#include "game/objects/SkinCase.h"

#include <algorithm>

namespace sf::game {
namespace {

// Reduces the records to bare positions, the form in which RoadPath::FromPoints is given its
// points.
std::vector<Vec3> RoadPathPoints(const std::vector<RoadPathPointData>& list) {
    std::vector<Vec3> points;
    points.reserve(list.size());
    for (const RoadPathPointData& p : list) points.push_back(p.position);
    return points;
}

// The one field a runner needs to know before the level is built.
struct RoadPathDocument {
    std::vector<RoadPathPointData> roadPath;
    void Fields(JsonFields& f) { f.Field("RoadPath", roadPath); }
};

} // namespace

// The first generator registers itself in `instance`. A later one destroys its own object and
// returns before it can replace that registration.
void LevelGenerator::Awake() {
    if (LevelGenerator* existing = instance.Get(); existing && existing != this) {
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
    // Only a root object is marked to survive scene loads; under a parent the generator lasts as
    // long as the parent does.
    if (!transform().parent()) SceneManager::DontDestroyOnLoad(gameObject());
}

void LevelGenerator::OnDestroy() {
    // A duplicate being destroyed must not clear the registration of the generator that stays.
    if (instance.Get() == this) instance = nullptr;
}

std::string LevelGenerator::LevelPath(int levelNo) const {
    // With the folder "data" and level 12 this gives data/LevelsData/12.json.
    return shippedDataFolder + "/LevelsData/" + std::to_string(levelNo) + ".json";
}

std::string LevelGenerator::BonusLevelPath(int levelNo) const {
    return shippedDataFolder + "/BonusLevelsData/" + std::to_string(levelNo) + ".json";
}

// Reads just the road's curve and builds nothing; `road` and `error` stay as they are. Null stands
// for a file that cannot be read or parsed and also for a level with fewer than two road points,
// so a caller cannot tell a straight level from a missing one.
std::shared_ptr<const RoadPath> LevelGenerator::ReadRoadPath(int levelNo, bool bonus) const {
    std::string text;
    RoadPathDocument document;
    if (!Json::ReadFile(bonus ? BonusLevelPath(levelNo) : LevelPath(levelNo), text) || !Json::Parse(text, document, ""))
        return nullptr;
    if (document.roadPath.size() < 2) return nullptr;
    return RoadPath::FromPoints(RoadPathPoints(document.roadPath));
}

bool LevelGenerator::LoadLevel(int levelNo) { return Load(LevelPath(levelNo), levelNo); }
bool LevelGenerator::LoadBonusLevel(int levelNo) { return Load(BonusLevelPath(levelNo), levelNo); }

// Parses into a local document, so a failed load leaves the level built before, and its road,
// untouched. `error` is set on failure and cleared on success, so lastError speaks of the latest
// load.
bool LevelGenerator::Load(const std::string& path, int levelNo) {
    LevelData data;
    const JsonResult result = LevelData::Load(path, data);
    if (!result) {
        error = result.error;
        Log::Error("level not built: " + error);
        return false;
    }
    error.clear();
    BuildLevel(data, std::to_string(levelNo));
    return true;
}

Scene& LevelGenerator::LevelScene() const {
    // The generator outlives scenes; the level belongs to the scene being played.
    Scene* active = SceneManager::activeScene();
    return active ? *active : scene();
}

// Makes a named child of the level root to hold one kind of element. BuildLevel must have set
// _baseLevelObject first.
Transform& LevelGenerator::Group(const char* name) {
    return LevelScene().CreateGameObject(name, &_baseLevelObject->transform()).transform();
}

// On a curved level the record's position is in road coordinates: ToWorld maps it onto the curve,
// and its z also picks the place on the road that turns the rotation. On a straight level both are
// used unchanged.
GameObject& LevelGenerator::Place(const Template& t, const Vec3& position, const Quat& rotation, Transform& parent) {
    if (road) return LevelScene().Instantiate(t, road->ToWorld(position), road->ToWorld(position.z, rotation), &parent);
    return LevelScene().Instantiate(t, position, rotation, &parent);
}

void LevelGenerator::BuildLevel(const LevelData& data, const std::string& levelNoText) {
    // The root is named after the level number, such as "12"; PrefabDataReader derives the
    // export's file name from this name.
    GameObject& root = LevelScene().CreateGameObject(levelNoText);
    _baseLevelObject = root;
    Level& level = root.AddComponent<Level>();
    level.maxGunIndex = data.levelInfoData.maxGunIndex;
    level.environmentIndex = data.levelInfoData.environmentIndex;
    // Assigned on every build, because the generator outlives levels and a straight level must not
    // inherit the curve of the one before it.
    road = data.roadPath.empty() ? nullptr : RoadPath::FromPoints(RoadPathPoints(data.roadPath));
    level.roadPath = road;

    BuildRoadCo(data.roadParts);
    BuildTutorialObjects(data.tutorials);
    CreateMoneyCollecables(data.moneyDatas);
    CreateCollectableStickmans(data.collectableStickmans);
    CreateBreakableObstacles(data.breakableObstacles);
    BuildSkinCases(data.skinCases);
    BuildExplosiveBarrels(data.explosiveBarrels);
    BuildEscapingGiants(data.escapingGiants);
    BuildFinish(data.finishData);
    BuildGates(data.mathGates);
    BuildJumpRamps(data.jumpRamps);
    BuildTurnPlatforms(data.turnPlatforms);
    BuildObstacles(data.obstacles);
    BuildRotatingObstacles(data.rotatingObstacles);
    BuildSigns(data.signs);
    BuildRoaringGiants(data.roaringGiants);
    BuildBonusLevelSign(data.bonusLevelSigns);

    if (GameManager* gm = GameManager::Instance()) gm->Init();
}

void LevelGenerator::BuildRoadCo(const std::vector<RoadPartData>& list) {
    Transform& group = Group("Road Parts");
    if (!road) {
        for (const RoadPartData& r : list) Place(_roadPartPrefab, r.position, kIdentityRotation, group);
        return;
    }
    // On a curve each straight part reaches only to the next one, turned to the heading half way,
    // so the parts bend with the road instead of running off it.
    for (size_t i = 0; i < list.size(); ++i) {
        const Vec3 start = list[i].position;
        // The last part has no successor to meet, so it gets the full template length.
        const float next = i + 1 < list.size() ? list[i + 1].position.z : start.z + _roadPartLength;
        // With a template length of 30 and parts at z 0, 20 and 70, the spans are 20, 30 (the gap
        // of 50 is cut to the template's length) and 30. The lower bound of 0.1 keeps a part from
        // getting a zero or negative length when the next record has the same or a smaller z.
        const float span = std::clamp(next - start.z, 0.1f, _roadPartLength);
        const Vec3 middle = road->ToWorld(start + Vec3(0.0f, 0.0f, span * 0.5f));
        const Quat heading = road->ToWorld(start.z + span * 0.5f, kIdentityRotation);
        // A part extends forward from its origin, so it starts half a span behind the middle along
        // its own heading. That puts its centre on the curve: for a span of 20 the origin lies 10
        // units back.
        GameObject& part = LevelScene().Instantiate(_roadPartPrefab, middle - heading * Vec3(0.0f, 0.0f, span * 0.5f),
                                                    heading, &group);
        // Only the length is scaled: a span of 20 from a template of 30 gives 0.667, while width
        // and height stay.
        part.transform().SetLocalScale({1.0f, 1.0f, span / _roadPartLength});
    }
}

void LevelGenerator::BuildTutorialObjects(const std::vector<TutorialData>& list) {
    // Tutorial objects go straight under the root without a group; PrefabDataReader looks for them
    // by tag.
    for (const TutorialData& r : list) Place(_tutorialObjectsPrefab, r.position, kIdentityRotation, _baseLevelObject->transform());
}

void LevelGenerator::CreateMoneyCollecables(const std::vector<MoneyData>& list) {
    Transform& group = Group("Money Collectables");
    for (const MoneyData& r : list) Place(_moneyPrefab, r.position, RecordRotation(r.rotation), group);
}

void LevelGenerator::CreateCollectableStickmans(const std::vector<CollectableStickmanData>& list) {
    Transform& group = Group("Collectable Stickman Manager");
    for (const CollectableStickmanData& r : list) Place(_collectableStickmanPrefab, r.position, kIdentityRotation, group);
    // The manager is added after the loop so that the stickmen are already its children when Init
    // runs.
    group.gameObject().AddComponent<CollectableStickmanManager>().Init();
}

// Types 0 to 9 map to the entry of the same number, and everything else shares entry 10: 4 gives
// 4, 10 gives 10, and both -1 and 57 give 10. The range is tested on the signed value, before the
// cast could turn a negative one into a huge index.
size_t LevelGenerator::BreakableTemplateIndex(BreakableObstacleType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value <= 9 ? static_cast<size_t>(value) : 10;
}

// The results are positions in _obstaclePrefabs, not the enum's own values, so the order of that
// list has to match these cases.
size_t LevelGenerator::ObstacleTemplateIndex(ObstacleType type) {
    switch (type) {
    case ObstacleType::Spike: return 0;
    case ObstacleType::VerticlePipe: return 1;
    case ObstacleType::SinglePipe: return 2;
    default: return 3; // DoublePipe and any unlisted value
    }
}

namespace {

// A template list shorter than the table gives an empty object rather than a crash.
const Template& Entry(const std::vector<Template>& list, size_t index) {
    // Static, so the returned reference stays valid after the call.
    static const Template missing;
    return index < list.size() ? list[index] : missing;
}

} // namespace

void LevelGenerator::CreateBreakableObstacles(const std::vector<BreakableObstacleData>& list) {
    Transform& group = Group("Breakable Obstacles Manager");
    // Kept for the builders of skin cases, barrels and escaping giants, which place their objects
    // under this same group.
    _breakablesObstacleObject = group.gameObject();
    for (const BreakableObstacleData& r : list) {
        GameObject& o = Place(Entry(_breakableObstaclePrefabs, BreakableTemplateIndex(r.obstacleType)), r.position,
                              kIdentityRotation, group);
        // An element whose template lacks the component stays in the level, but the record's
        // values have nowhere to go and are dropped. The other builders treat their components the
        // same way.
        if (auto* b = o.GetComponent<BreakableObstacle>()) {
            b->damage = r.damage;
            b->health = r.health;
            b->isLevelEndObstacle = r.isLevelEndObstacle;
            b->isVault = r.isVault;
            b->_obstacleType = r.obstacleType;
        }
    }
    // Added even when the list is empty, since PrefabDataReader finds the group through this
    // component.
    group.gameObject().AddComponent<BreakableObstacleManager>();
}

void LevelGenerator::BuildSkinCases(const std::vector<SkinCaseData>& list) {
    for (const SkinCaseData& r : list) {
        // The cases share their parent with the breakables, barrels and escaping giants, so the
        // exporter separates the kinds by component type.
        GameObject& o = Place(_skinCasePrefab, r.position, kIdentityRotation, _breakablesObstacleObject->transform());
        if (auto* c = o.GetComponent<SkinCase>()) {
            c->damage = r.damage;
            c->health = r.health;
            c->skinIndex = r.skinIndex;
        }
    }
}

void LevelGenerator::BuildExplosiveBarrels(const std::vector<ExplosiveBarrelData>& list) {
    for (const ExplosiveBarrelData& r : list) {
        GameObject& o = Place(_explosiveBarrelPrefab, r.position, kIdentityRotation, _breakablesObstacleObject->transform());
        if (auto* b = o.GetComponent<ExplosiveBarrel>()) {
            b->health = r.health;
            b->damage = r.damage;
            b->exlosionDamage = r.explodeDamage;
        }
    }
}

void LevelGenerator::BuildEscapingGiants(const std::vector<EscapingGiantData>& list) {
    for (const EscapingGiantData& r : list) {
        GameObject& o = Place(_escapingGiantPrefab, r.position, kIdentityRotation, _breakablesObstacleObject->transform());
        if (auto* g = o.GetComponent<EscapingGiant>()) {
            g->giantSize = r.giantSize;
            g->health = r.health;
            g->startStickmanCount = r.startStickmanCount;
            g->rewardStickmanAmount = r.rewardStickmanCount;
            g->_startColor = r.startColor;
        }
    }
}

void LevelGenerator::BuildFinish(const FinishData& data) {
    // An unset preference reads as 0, so a new player gets _finishPrefab.
    const Template& t = Prefs::GetInt("LevelEndCompleted", 0) != 0 ? _finishPrefab2 : _finishPrefab;
    GameObject& o = Place(t, data.position, kIdentityRotation, _baseLevelObject->transform());
    if (auto* f = o.GetComponent<Finish>()) f->finishType = data.finishType;
}

void LevelGenerator::BuildGates(const std::vector<MathGateData>& list) {
    Transform& group = Group("Math Gates");
    for (const MathGateData& r : list) {
        GameObject& o = Place(_mathGatesPrefab, r.position, kIdentityRotation, group);
        auto* gates = o.GetComponent<MathGates>();
        if (!gates) continue;
        gates->leftGateValue = r.leftGateValue;
        gates->rightGateValue = r.rightGateValue;
        // Either side may be absent from the template, so each is checked before it is shown or
        // hidden.
        if (gates->leftGateObject) gates->leftGateObject->SetActive(r.isLeftGateActive);
        if (gates->rightGateObject) gates->rightGateObject->SetActive(r.isRightGateActive);
        // Runs last so that it works from the record's values and not from those of the template.
        gates->InitGates();
    }
}

void LevelGenerator::BuildJumpRamps(const std::vector<JumpRampData>& list) {
    Transform& group = Group("Jump Ramps");
    for (const JumpRampData& r : list) {
        GameObject& o = Place(_jumpRampPrefab, r.position, RecordRotation(r.rotation), group);
        if (auto* ramp = o.GetComponent<JumpRamp>()) {
            ramp->jumpHeight = r.jumpHeight;
            ramp->jumpRange = r.jumpRange;
            ramp->jumpTime = r.jumpTime;
        }
    }
}

void LevelGenerator::BuildTurnPlatforms(const std::vector<TurnPlatformData>& list) {
    Transform& group = Group("Turn Platforms");
    for (const TurnPlatformData& r : list) Place(_turnPlatformPrefab, r.position, RecordRotation(r.rotation), group);
}

void LevelGenerator::BuildObstacles(const std::vector<ObstacleData>& list) {
    Transform& group = Group("Obstacles");
    for (const ObstacleData& r : list) {
        // The record's type only selects the template and is not copied to the object. The
        // exporter reads obstacleType from the component, so each template needs to carry its own
        // type.
        GameObject& o = Place(Entry(_obstaclePrefabs, ObstacleTemplateIndex(r.obstacleType)), r.position,
                              RecordRotation(r.rotation), group);
        if (auto* obstacle = o.GetComponent<Obstacle>()) {
            obstacle->damage = r.damage;
            obstacle->disableOnRemoteConfig = r.disableOnRemoteConfig;
        }
    }
}

void LevelGenerator::BuildRotatingObstacles(const std::vector<RotatingObstacleData>& list) {
    Transform& group = Group("Rotating Obstacles");
    // Obstacles mounted on the carrier belong to its template, so the record needs only a
    // placement.
    for (const RotatingObstacleData& r : list) Place(_rotatingObstaclePrefab, r.position, RecordRotation(r.rotation), group);
}

void LevelGenerator::BuildSigns(const std::vector<SignData>& list) {
    Transform& group = Group("Signs");
    for (const SignData& r : list) Place(_signPrefab, r.position, RecordRotation(r.rotation), group);
}

void LevelGenerator::BuildRoaringGiants(const std::vector<RoaringGiantsData>& list) {
    for (const RoaringGiantsData& r : list) Place(_roaringGiantsPrefab, r.position, kIdentityRotation, _baseLevelObject->transform());
}

// No group is made here, so an empty list adds nothing to the level root.
void LevelGenerator::BuildBonusLevelSign(const std::vector<BonusLevelSignData>& list) {
    for (const BonusLevelSignData& r : list) Place(_bonusLevelSign, r.position, RecordRotation(r.rotation), _baseLevelObject->transform());
}

} // namespace sf::game
