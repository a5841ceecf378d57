#pragma once
// One level document: what the level generator builds and the exporter writes. Keys are
// written in the order the records name them; reading takes any order and whitespace, ignores
// unknown keys (an unknown top-level key is logged) and keeps the default of a missing one.
// Positions are scene units (z along the road, x across, y up); rotations are Euler degrees,
// 0..360, applied z, x, then y.
//
// Limits: a level outside any of them is refused whole, with one line naming the file, the
// field and the value, and nothing of it is built. The file is at most 1 MiB; each list holds
// at most 500 records; coordinates x and y within ±100, z from -100 to 2000; rotations within
// ±360; colours 0..1; Health 0..1,000,000; Damage and ExplodeDamage 0..100,000; gate values
// within ±1000; MaxGunIndex, EnvironmentIndex and SkinIndex 0..99; FinishType 0 or 1;
// GiantSize 0..20; giant stickman counts 0..200; JumpHeight 0..100, JumpTime 0..10 s,
// JumpRange 0..200; RoadPath none or 2..500 points. Obstacle types may hold any number: the
// generator gives an unknown one its fallback model. Every float must be finite.

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/json/JsonFields.h"
#include "engine/json/JsonResult.h"

namespace sf::game {

enum class FinishType : int { Breakable = 0, Cross = 1 };

enum class BreakableObstacleType : int {
    Empty = 0,
    Money1 = 1,
    Money2 = 2,
    Money3 = 3,
    Money5 = 4,
    FlyingMoney = 5,
    Stickman1 = 6,
    Stickman2 = 7,
    Stickman3 = 8,
    Stickman5 = 9,
    Stickman7 = 10,
};

enum class ObstacleType : int { SinglePipe = 0, DoublePipe = 1, VerticlePipe = 2, Spike = 3 };

struct LevelInfoData {
    int maxGunIndex = 0;
    int environmentIndex = 0;
    void Fields(JsonFields& f) {
        f.Field("MaxGunIndex", maxGunIndex);
        f.Field("EnvironmentIndex", environmentIndex);
    }
};

struct FinishData {
    Vec3 position{0.0f};
    FinishType finishType = FinishType::Breakable;
    void Fields(JsonFields& f) {
        f.Field("Position", position);
        f.Field("FinishType", finishType);
    }
};

// Records that hold a position only.
struct PositionData {
    Vec3 position{0.0f};
    void Fields(JsonFields& f) { f.Field("Position", position); }
};
using TutorialData = PositionData;
using RoaringGiantsData = PositionData;
using RoadPartData = PositionData;
using CollectableStickmanData = PositionData;
using RoadPathPointData = PositionData;

// Records that hold a position and a rotation only.
struct PlacementData {
    Vec3 position{0.0f};
    Vec3 rotation{0.0f};
    void Fields(JsonFields& f) {
        f.Field("Position", position);
        f.Field("Rotation", rotation);
    }
};
using MoneyData = PlacementData;
using TurnPlatformData = PlacementData;
using RotatingObstacleData = PlacementData;
using SignData = PlacementData;
using BonusLevelSignData = PlacementData;

struct BreakableObstacleData {
    Vec3 position{0.0f};
    int damage = 0;
    int health = 0;
    bool isLevelEndObstacle = false;
    bool isVault = false;
    BreakableObstacleType obstacleType = BreakableObstacleType::Empty;
    void Fields(JsonFields& f) {
        f.Field("Position", position);
        f.Field("Damage", damage);
        f.Field("Health", health);
        f.Field("IsLevelEndObstacle", isLevelEndObstacle);
        f.Field("IsVault", isVault);
        f.Field("ObstacleType", obstacleType);
    }
};

struct MathGateData {
    Vec3 position{0.0f};
    int leftGateValue = 0;
    int rightGateValue = 0;
    bool isLeftGateActive = false;
    bool isRightGateActive = false;
    void Fields(JsonFields& f) {
        f.Field("Position", position);
        f.Field("LeftGateValue", leftGateValue);
        f.Field("RightGateValue", rightGateValue);
        f.Field("IsLeftGateActive", isLeftGateActive);
        f.Field("IsRightGateActive", isRightGateActive);
    }
};

struct SkinCaseData {
    Vec3 position{0.0f};
    int health = 0;
    int damage = 0;
    int skinIndex = 0;
    void Fields(JsonFields& f) {
        f.Field("Position", position);
        f.Field("Health", health);
        f.Field("Damage", damage);
        f.Field("SkinIndex", skinIndex);
    }
};

struct ExplosiveBarrelData {
    Vec3 position{0.0f};
    int health = 0;
    int damage = 0;
    int explodeDamage = 0;
    void Fields(JsonFields& f) {
        f.Field("Position", position);
        f.Field("Health", health);
        f.Field("Damage", damage);
        f.Field("ExplodeDamage", explodeDamage);
    }
};

struct EscapingGiantData {
    Vec3 position{0.0f};
    float giantSize = 0.0f;
    int health = 0;
    int startStickmanCount = 0;
    int rewardStickmanCount = 0;
    Color startColor{0.0f, 0.0f, 0.0f, 0.0f};
    void Fields(JsonFields& f) {
        f.Field("Position", position);
        f.Field("GiantSize", giantSize);
        f.Field("Health", health);
        f.Field("StartStickmanCount", startStickmanCount);
        f.Field("RewardStickmanCount", rewardStickmanCount);
        f.Field("StartColor", startColor);
    }
};

struct JumpRampData {
    Vec3 position{0.0f};
    Vec3 rotation{0.0f};
    float jumpHeight = 0.0f;
    float jumpTime = 0.0f; // seconds
    float jumpRange = 0.0f;
    void Fields(JsonFields& f) {
        f.Field("Position", position);
        f.Field("Rotation", rotation);
        f.Field("JumpHeight", jumpHeight);
        f.Field("JumpTime", jumpTime);
        f.Field("JumpRange", jumpRange);
    }
};

struct ObstacleData {
    Vec3 position{0.0f};
    Vec3 rotation{0.0f};
    ObstacleType obstacleType = ObstacleType::SinglePipe;
    int damage = 0;
    bool disableOnRemoteConfig = false;
    void Fields(JsonFields& f) {
        f.Field("Position", position);
        f.Field("Rotation", rotation);
        f.Field("ObstacleType", obstacleType);
        f.Field("Damage", damage);
        f.Field("DisableOnRemoteConfig", disableOnRemoteConfig);
    }
};

struct LevelData {
    static constexpr int kMaxListEntries = 500;
    static constexpr int kMaxGateValue = 1000;

    LevelInfoData levelInfoData;
    FinishData finishData;
    std::vector<TutorialData> tutorials;
    std::vector<RoaringGiantsData> roaringGiants;
    std::vector<RoadPartData> roadParts;
    std::vector<CollectableStickmanData> collectableStickmans;
    std::vector<MoneyData> moneyDatas;
    std::vector<BreakableObstacleData> breakableObstacles;
    std::vector<MathGateData> mathGates;
    std::vector<SkinCaseData> skinCases;
    std::vector<ExplosiveBarrelData> explosiveBarrels;
    std::vector<EscapingGiantData> escapingGiants;
    std::vector<JumpRampData> jumpRamps;
    std::vector<TurnPlatformData> turnPlatforms;
    std::vector<ObstacleData> obstacles;
    std::vector<RotatingObstacleData> rotatingObstacles;
    std::vector<SignData> signs;
    std::vector<BonusLevelSignData> bonusLevelSigns;
    // The road's centre line in world space, from the start. Empty for a straight road along +z;
    // with it, every other position is on the road: z the distance along the path from its
    // start, x to the path's right and y up, and rotations are relative to the path's heading.
    std::vector<RoadPathPointData> roadPath;

    void Fields(JsonFields& f);

    // `source` names the text in errors (the file path).
    [[nodiscard]] static JsonResult Parse(std::string_view text, LevelData& out, std::string_view source);
    [[nodiscard]] static JsonResult Load(const std::string& path, LevelData& out);
    [[nodiscard]] std::string Serialise() const;
};

// The orientation a record's Euler angles stand for.
[[nodiscard]] Quat RecordRotation(const Vec3& eulerDegrees);

} // namespace sf::game
