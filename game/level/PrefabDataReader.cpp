/*
 * Collects the level in the active scene into a level document and writes it as a JSON file.
 * ReadData derives the file name from the level root's name, has Scan gather the objects into
 * _levelData, and has Serialise produce and check the text. Writing comes last, so a bad name or a
 * refused document leaves the file on disk alone. Objects are found by component, by tag or as
 * children of a group, depending on their kind.
 */
#include "game/level/PrefabDataReader.h"

#include <cctype>
#include <cmath>

#include "engine/core/FileWriter.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Level.h"
#include "game/level/EnvironmentManager.h"
#include "game/level/LevelGenerator.h"
#include "game/levelend/Finish.h"
#include "game/objects/BreakableObstacle.h"
#include "game/objects/BreakableObstacleManager.h"
#include "game/objects/CollectableStickmanManager.h"
#include "game/objects/EscapingGiant.h"
#include "game/objects/ExplosiveBarrel.h"
#include "game/objects/JumpRamp.h"
#include "game/objects/MathGates.h"
#include "game/objects/Obstacle.h"
#include "game/objects/RotatingObstacle.h"
#include "game/objects/SkinCase.h"
#include "game/objects/TurnPlatform.h"

namespace sf::game {
namespace {

// Angles to a thousandth of a degree: turning them into a rotation and back leaves float noise
// that would otherwise change the file on every export.
float Tidy(float degrees) {
    // For example, 89.99996 becomes 90000 thousandths and then 90.
    const float rounded = std::round(degrees * 1000.0f) / 1000.0f;
    // An angle such as 359.9999 rounds up to 360 and is stored as 0, the same direction. Negative
    // zero compares equal to zero, so it too comes out as a plain 0 and the file does not flip
    // between two spellings.
    return rounded >= 360.0f || rounded == 0.0f ? 0.0f : rounded;
}

Vec3 Rotation(const Transform& t) {
    const Vec3 euler = t.eulerAngles();
    return {Tidy(euler.x), Tidy(euler.y), Tidy(euler.z)};
}

PlacementData Placement(const Transform& t) { return {t.position(), Rotation(t)}; }

// Returns the direct children that have a T, in child order. Children of other kinds are passed
// over, which lets several finders share one group, and a null parent gives an empty list, so
// callers need no check of their own.
template <typename T> std::vector<T*> Children(const GameObject* parent) {
    std::vector<T*> found;
    if (!parent) return found;
    const Transform& group = parent->transform();
    for (size_t i = 0; i < group.childCount(); ++i)
        if (T* c = group.GetChild(i).gameObject().GetComponent<T>()) found.push_back(c);
    return found;
}

// Accepts ASCII-style names such as "12" or "test_3-b" and refuses anything with a dot, slash or
// space, so "../12" cannot lead the path out of the level folder.
bool IsPlainFileName(const std::string& name) {
    if (name.empty()) return false;
    // The cast is needed because isalnum is undefined for negative char values.
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

void RemoveAll(std::string& text, std::string_view part) {
    // The search resumes where the text was cut, so "12(Clone)(Clone)" loses both copies. `part`
    // must not be empty: an empty match would be found at the same place for ever.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

} // namespace

Scene& PrefabDataReader::LevelScene() const {
    Scene* active = SceneManager::activeScene();
    return active ? *active : scene();
}

// "Bonus_7(Clone)" gives "7" for a bonus level; for an ordinary one the prefix stays and the
// result is "Bonus_7". An empty result means that the name cannot be used for a file.
std::string PrefabDataReader::FileName(std::string levelObjectName, bool isBonusLevel) {
    RemoveAll(levelObjectName, "(Clone)");
    if (isBonusLevel) RemoveAll(levelObjectName, "Bonus_");
    return IsPlainFileName(levelObjectName) ? levelObjectName : std::string();
}

std::string PrefabDataReader::FilePath(const std::string& fileName, bool isBonusLevel) const {
    // The layout matches LevelGenerator's LevelPath and BonusLevelPath, so with the same data
    // folder an export lands where that level is loaded from.
    return shippedDataFolder + (isBonusLevel ? "/BonusLevelsData/" : "/LevelsData/") + fileName + ".json";
}

bool PrefabDataReader::ReadData(bool isBonusLevel) {
    const Level* level = LevelScene().Find<Level>();
    if (!level) {
        error = "no level in the scene";
        Log::Error(error);
        return false;
    }
    const std::string name = FileName(level->gameObject().name(), isBonusLevel);
    if (name.empty()) {
        error = "the level object \"" + level->gameObject().name() + "\" gives no plain file name";
        Log::Error(error);
        return false;
    }
    // Objects are read as they are now, so values changed during play, such as health, go into the
    // file as changed.
    Scan();
    std::string text;
    if (!Serialise(text)) return false;
    const std::string path = FilePath(name, isBonusLevel);
    // Write returns an empty string on success, so this one statement both records a failure and
    // clears an older error.
    if (error = FileWriter::Write(path, text); !error.empty()) {
        Log::Error("level not exported: " + error);
        return false;
    }
    Log::Info("level exported to " + path);
    return true;
}

// `text` is assigned only when the document passes the check; on failure the caller's string is
// left alone and `error` holds the reason.
bool PrefabDataReader::Serialise(std::string& text) {
    std::string written = _levelData.Serialise();
    LevelData check;
    // A file the game would refuse is no export: say why instead of writing it.
    if (const JsonResult result = LevelData::Parse(written, check, "the exported level"); !result) {
        error = result.error;
        Log::Error("level not exported: " + error);
        return false;
    }
    error.clear();
    text = std::move(written);
    return true;
}

void PrefabDataReader::Scan() {
    // The finders append to the lists, so a second scan without this reset would record everything
    // twice. Each finder fills a different part of the document, so their order does not matter.
    _levelData = LevelData();
    FindRoadParts();
    FindCollectableStickmans();
    FindAllMoney();
    FindAllBreakableObstacles();
    AssignLevelInfo();
    ReadFinishData();
    FindAllGates();
    FindSkinCases();
    FindExplosiveBarrels();
    FindAllGiants();
    FindAllJumpRamps();
    FindAllTurnPlatforms();
    FindAllObstacles();
    FindAllRotatingObstacles();
    FindAllSigns();
    FindTutorialObject();
    FindRoaringGiantsObject();
    FindBonusLevelSign();
}

// The group is recognised by its manager, not by its name. It also holds the skin cases, barrels
// and escaping giants; null simply leaves those lists empty.
GameObject* PrefabDataReader::BreakableGroup() const {
    const BreakableObstacleManager* manager = LevelScene().Find<BreakableObstacleManager>();
    return manager ? &manager->gameObject() : nullptr;
}

void PrefabDataReader::FindRoadParts() {
    for (const GameObject* o : LevelScene().FindAllWithTag(EnvironmentManager::kRoadPartTag))
        _levelData.roadParts.push_back({o->transform().position()});
}

void PrefabDataReader::FindCollectableStickmans() {
    const CollectableStickmanManager* manager = LevelScene().Find<CollectableStickmanManager>();
    if (!manager) return;
    const Transform& group = manager->transform();
    // Each child counts as a stickman, with no check for a component, so nothing else may be
    // parented to this group.
    for (size_t i = 0; i < group.childCount(); ++i)
        _levelData.collectableStickmans.push_back({group.GetChild(i).position()});
}

void PrefabDataReader::FindAllMoney() {
    const GameObject* parent = LevelScene().FindWithTag(LevelGenerator::kMoneyParentTag);
    if (!parent) return;
    const Transform& group = parent->transform();
    // As with the stickmen, each direct child becomes a record, whatever it is.
    for (size_t i = 0; i < group.childCount(); ++i) _levelData.moneyDatas.push_back(Placement(group.GetChild(i)));
}

void PrefabDataReader::FindAllBreakableObstacles() {
    // The braces fill the record by position, so their order has to follow the fields of the
    // struct; two swapped values of the same type would still compile. The same holds for the
    // records below.
    for (const BreakableObstacle* b : Children<BreakableObstacle>(BreakableGroup()))
        _levelData.breakableObstacles.push_back(
            {b->transform().position(), b->damage, b->health, b->isLevelEndObstacle, b->isVault, b->_obstacleType});
}

void PrefabDataReader::AssignLevelInfo() {
    if (const Level* level = LevelScene().Find<Level>())
        _levelData.levelInfoData = {level->maxGunIndex, level->environmentIndex};
}

void PrefabDataReader::ReadFinishData() {
    // A level has one finish record; with no Finish in the scene it keeps its default values.
    if (const Finish* finish = LevelScene().Find<Finish>())
        _levelData.finishData = {finish->transform().position(), finish->finishType};
}

void PrefabDataReader::FindAllGates() {
    const GameObject* parent = LevelScene().FindWithTag(LevelGenerator::kMathGatesTag);
    for (const MathGates* gates : Children<MathGates>(parent)) {
        // The sides the generator shows or hides, as the template names them.
        const GameObject* left = gates->leftGateObject.Get();
        const GameObject* right = gates->rightGateObject.Get();
        // Uses each side's own active flag, the one BuildGates sets, so an inactive parent does
        // not make a side look hidden. A side that is absent counts as inactive.
        _levelData.mathGates.push_back({gates->transform().position(), gates->leftGateValue, gates->rightGateValue,
                                        left && left->activeSelf(), right && right->activeSelf()});
    }
}

void PrefabDataReader::FindSkinCases() {
    for (const SkinCase* c : Children<SkinCase>(BreakableGroup()))
        _levelData.skinCases.push_back({c->transform().position(), c->health, c->damage, c->skinIndex});
}

void PrefabDataReader::FindExplosiveBarrels() {
    for (const ExplosiveBarrel* b : Children<ExplosiveBarrel>(BreakableGroup()))
        _levelData.explosiveBarrels.push_back({b->transform().position(), b->health, b->damage, b->exlosionDamage});
}

void PrefabDataReader::FindAllGiants() {
    for (const EscapingGiant* g : Children<EscapingGiant>(BreakableGroup()))
        _levelData.escapingGiants.push_back({g->transform().position(), g->giantSize, g->health, g->startStickmanCount,
                                             g->rewardStickmanAmount, g->_startColor});
}

void PrefabDataReader::FindAllJumpRamps() {
    // Searches the whole scene, so a ramp is found under whatever parent it has.
    for (const JumpRamp* ramp : LevelScene().FindAll<JumpRamp>())
        _levelData.jumpRamps.push_back({ramp->transform().position(), Rotation(ramp->transform()), ramp->jumpHeight,
                                        ramp->jumpTime, ramp->jumpRange});
}

void PrefabDataReader::FindAllTurnPlatforms() {
    for (const TurnPlatform* platform : LevelScene().FindAll<TurnPlatform>())
        _levelData.turnPlatforms.push_back(Placement(platform->transform()));
}

void PrefabDataReader::FindAllObstacles() {
    for (const Obstacle* obstacle : LevelScene().FindAll<Obstacle>()) {
        // Obstacles mounted on a carrier come back with the carrier's template.
        const Transform* parent = obstacle->transform().parent();
        // A mounted obstacle sits two levels below its carrier. For one placed by BuildObstacles
        // the same two steps lead through the "Obstacles" group to the level root, which has
        // neither component, so it is kept. Recording the mounted ones as well would give them
        // twice when the level is built again.
        const Transform* carrier = parent ? parent->parent() : nullptr;
        if (carrier && (carrier->GetComponent<RotatingObstacle>() || carrier->GetComponent<TurnPlatform>())) continue;
        const PlacementData at = Placement(obstacle->transform());
        _levelData.obstacles.push_back(
            {at.position, at.rotation, obstacle->obstacleType, obstacle->damage, obstacle->disableOnRemoteConfig});
    }
}

void PrefabDataReader::FindAllRotatingObstacles() {
    for (const RotatingObstacle* obstacle : LevelScene().FindAll<RotatingObstacle>())
        _levelData.rotatingObstacles.push_back(Placement(obstacle->transform()));
}

void PrefabDataReader::FindAllSigns() {
    for (const GameObject* o : LevelScene().FindAllWithTag(LevelGenerator::kSignTag))
        _levelData.signs.push_back(Placement(o->transform()));
}

void PrefabDataReader::FindTutorialObject() {
    for (const GameObject* o : LevelScene().FindAllWithTag(LevelGenerator::kTutorialTag))
        _levelData.tutorials.push_back({o->transform().position()});
}

void PrefabDataReader::FindRoaringGiantsObject() {
    // Only the position is stored, as for the tutorials, because the generator places both without
    // a rotation of their own.
    for (const GameObject* o : LevelScene().FindAllWithTag(LevelGenerator::kRoaringGiantsTag))
        _levelData.roaringGiants.push_back({o->transform().position()});
}

void PrefabDataReader::FindBonusLevelSign() {
    // The rotation is recorded here, since BuildBonusLevelSign applies it when it places the sign.
    for (const GameObject* o : LevelScene().FindAllWithTag(LevelGenerator::kBonusLevelSignTag))
        _levelData.bonusLevelSigns.push_back(Placement(o->transform()));
}

} // namespace sf::game
