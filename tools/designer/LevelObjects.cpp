/*
 * Maps a kind and an index to one record of a level document and runs a generic callback on it, so
 * a public operation is written once for all record types. WithList picks the list for a kind,
 * WithRecord goes on to the single record and also reaches the two that have no list, and
 * EachField walks a record's editable fields in a fixed order. No level state is kept between
 * calls, so an ObjectRef is only as good as the lists it was made from.
 */
#include "tools/designer/LevelObjects.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace sf::designer {
namespace {

using namespace game;

// The limits are doubles so that flags, enums, whole numbers and floats all go through one type.
// Where there are choices, the name at place i stands for the value min + i.
struct FieldRange {
    const char* name;
    double min;
    double max;
    double step;
    std::vector<std::string> choices = {};
};

// These names follow the order of the enumeration's values, counted from 0. The max in EachField
// has to match the list's length: 11 reward names go with a max of 10.
const std::vector<std::string> kFinishTypes = {"Breakable", "Cross"};
const std::vector<std::string> kRewardTypes = {"Empty",    "Money 1",    "Money 2",    "Money 3",    "Money 5",   "Flying money",
                                               "Stickman 1", "Stickman 2", "Stickman 3", "Stickman 5", "Stickman 7"};
const std::vector<std::string> kObstacleModels = {"Single pipe", "Double pipe", "Vertical pipe", "Spike"};

// The fields of each record the designer edits, with the ranges the game accepts.
template <typename F> void EachField(LevelInfoData& r, F&& f) {
    // The order of these calls is the field index that Fields hands out and SetField takes, so
    // here 0 is the gun index and 1 the theme. Putting a new field in the middle renumbers those
    // after it.
    f(FieldRange{"Max gun index", 0, 99, 1}, r.maxGunIndex);
    f(FieldRange{"Theme", 0, 99, 1}, r.environmentIndex);
}
template <typename F> void EachField(FinishData& r, F&& f) { f(FieldRange{"Finish", 0, 1, 1, kFinishTypes}, r.finishType); }
// These two record types offer no fields to tune, yet they need an empty overload, because the
// generic callers instantiate EachField for each record type.
template <typename F> void EachField(PositionData&, F&&) {}
template <typename F> void EachField(PlacementData&, F&&) {}
template <typename F> void EachField(BreakableObstacleData& r, F&& f) {
    f(FieldRange{"Health", 0, 1'000'000, 5}, r.health);
    f(FieldRange{"Damage", 0, 100'000, 1}, r.damage);
    f(FieldRange{"Holds", 0, 10, 1, kRewardTypes}, r.obstacleType);
    f(FieldRange{"Level end", 0, 1, 1}, r.isLevelEndObstacle);
    f(FieldRange{"Vault", 0, 1, 1}, r.isVault);
}
template <typename F> void EachField(MathGateData& r, F&& f) {
    f(FieldRange{"Left value", -LevelData::kMaxGateValue, LevelData::kMaxGateValue, 1}, r.leftGateValue);
    f(FieldRange{"Right value", -LevelData::kMaxGateValue, LevelData::kMaxGateValue, 1}, r.rightGateValue);
    f(FieldRange{"Left gate", 0, 1, 1}, r.isLeftGateActive);
    f(FieldRange{"Right gate", 0, 1, 1}, r.isRightGateActive);
}
template <typename F> void EachField(SkinCaseData& r, F&& f) {
    f(FieldRange{"Health", 0, 1'000'000, 5}, r.health);
    f(FieldRange{"Damage", 0, 100'000, 1}, r.damage);
    f(FieldRange{"Skin index", 0, 99, 1}, r.skinIndex);
}
template <typename F> void EachField(ExplosiveBarrelData& r, F&& f) {
    f(FieldRange{"Health", 0, 1'000'000, 5}, r.health);
    f(FieldRange{"Damage", 0, 100'000, 1}, r.damage);
    f(FieldRange{"Explode damage", 0, 100'000, 5}, r.explodeDamage);
}
template <typename F> void EachField(EscapingGiantData& r, F&& f) {
    f(FieldRange{"Giant size", 0, 20, 0.5}, r.giantSize);
    f(FieldRange{"Health", 0, 1'000'000, 10}, r.health);
    f(FieldRange{"Start stickmen", 0, 200, 1}, r.startStickmanCount);
    f(FieldRange{"Reward stickmen", 0, 200, 1}, r.rewardStickmanCount);
}
template <typename F> void EachField(JumpRampData& r, F&& f) {
    f(FieldRange{"Jump height", 0, 100, 0.5}, r.jumpHeight);
    f(FieldRange{"Jump time", 0, 10, 0.1}, r.jumpTime);
    f(FieldRange{"Jump range", 0, 200, 1}, r.jumpRange);
}
template <typename F> void EachField(ObstacleData& r, F&& f) {
    f(FieldRange{"Model", 0, 3, 1, kObstacleModels}, r.obstacleType);
    f(FieldRange{"Damage", 0, 100'000, 1}, r.damage);
    f(FieldRange{"Off by remote", 0, 1, 1}, r.disableOnRemoteConfig);
}

template <typename T> double Read(const T& value) {
    if constexpr (std::is_enum_v<T>) return static_cast<double>(static_cast<int>(value));
    else return static_cast<double>(value);
}

template <typename T> void Write(T& value, double v) {
    // Half and above counts as true. Enums and integers are rounded, not cut, so 2.6 is stored as
    // 3 where a plain cast would give 2. The caller has to clamp first, as no range is checked
    // here.
    if constexpr (std::is_same_v<T, bool>) value = v >= 0.5;
    else if constexpr (std::is_enum_v<T>) value = static_cast<T>(static_cast<int>(std::lround(v)));
    else if constexpr (std::is_integral_v<T>) value = static_cast<T>(std::lround(v));
    else value = static_cast<T>(v);
}

// `D` is LevelData or const LevelData: readers get the lists as const.
template <typename D, typename F> bool WithList(D& d, ObjectKind kind, F&& f) {
    // The callback is compiled against each list type but run for at most one, so its body must
    // suit them all. False means that it did not run.
    switch (kind) {
    case ObjectKind::Tutorial: f(d.tutorials); return true;
    case ObjectKind::RoaringGiants: f(d.roaringGiants); return true;
    case ObjectKind::RoadPart: f(d.roadParts); return true;
    case ObjectKind::CollectableStickman: f(d.collectableStickmans); return true;
    case ObjectKind::Money: f(d.moneyDatas); return true;
    case ObjectKind::BreakableObstacle: f(d.breakableObstacles); return true;
    case ObjectKind::MathGates: f(d.mathGates); return true;
    case ObjectKind::SkinCase: f(d.skinCases); return true;
    case ObjectKind::ExplosiveBarrel: f(d.explosiveBarrels); return true;
    case ObjectKind::EscapingGiant: f(d.escapingGiants); return true;
    case ObjectKind::JumpRamp: f(d.jumpRamps); return true;
    case ObjectKind::TurnPlatform: f(d.turnPlatforms); return true;
    case ObjectKind::Obstacle: f(d.obstacles); return true;
    case ObjectKind::RotatingObstacle: f(d.rotatingObstacles); return true;
    case ObjectKind::Sign: f(d.signs); return true;
    case ObjectKind::BonusLevelSign: f(d.bonusLevelSigns); return true;
    case ObjectKind::Level:
    case ObjectKind::Finish: return false;
    }
    return false;
}

template <typename D, typename F> bool WithRecord(D& d, ObjectRef ref, F&& f) {
    if (ref.kind == ObjectKind::Level || ref.kind == ObjectKind::Finish) {
        if (ref.index != 0) return false;
        if (ref.kind == ObjectKind::Level) f(d.levelInfoData);
        else f(d.finishData);
        return true;
    }
    bool found = false;
    WithList(d, ref.kind, [&](auto& list) {
        if (ref.index >= list.size()) return;
        f(list[ref.index]);
        found = true;
    });
    return found;
}

// The designer's starting values: what a new object of the kind holds before it is tuned.
void Start(BreakableObstacleData& r) { r = {r.position, 1, 10, false, false, BreakableObstacleType::Money1}; }
// The braces build a whole new record before it is assigned, so r.position is read while it still
// holds the placed position. The values go by the record's member order and must follow it if it
// changes.
void Start(MathGateData& r) { r = {r.position, 5, 2, true, true}; }
void Start(SkinCaseData& r) { r = {r.position, 30, 2, 1}; }
void Start(ExplosiveBarrelData& r) { r = {r.position, 8, 2, 40}; }
void Start(EscapingGiantData& r) { r = {r.position, 4, 150, 8, 8, Color(0.6f, 0.25f, 0.8f, 1.0f)}; }
void Start(JumpRampData& r) { r = {r.position, r.rotation, 3, 0.9f, 14}; }
void Start(ObstacleData& r) { r = {r.position, r.rotation, ObstacleType::Spike, 1, false}; }
void Start(PositionData&) {}
void Start(PlacementData&) {}

} // namespace

const std::vector<ObjectKind>& LevelObjects::PlaceableKinds() {
    // Holds each kind except Level and Finish, the two that IsPlaceable refuses. The list is
    // written out by hand, so a new kind has to be added here as well.
    static const std::vector<ObjectKind> kinds = {
        ObjectKind::RoadPart,     ObjectKind::CollectableStickman, ObjectKind::Money,          ObjectKind::MathGates,
        ObjectKind::BreakableObstacle, ObjectKind::SkinCase,      ObjectKind::ExplosiveBarrel, ObjectKind::EscapingGiant,
        ObjectKind::Obstacle,     ObjectKind::RotatingObstacle,    ObjectKind::TurnPlatform,   ObjectKind::JumpRamp,
        ObjectKind::Sign,         ObjectKind::Tutorial,            ObjectKind::RoaringGiants,  ObjectKind::BonusLevelSign,
    };
    return kinds;
}

const char* LevelObjects::Name(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Level: return "Level";
    case ObjectKind::Finish: return "Finish";
    case ObjectKind::Tutorial: return "Tutorial";
    case ObjectKind::RoaringGiants: return "Roaring giants";
    case ObjectKind::RoadPart: return "Road part";
    case ObjectKind::CollectableStickman: return "Stickman";
    case ObjectKind::Money: return "Money";
    case ObjectKind::BreakableObstacle: return "Block";
    case ObjectKind::MathGates: return "Gates";
    case ObjectKind::SkinCase: return "Skin case";
    case ObjectKind::ExplosiveBarrel: return "Barrel";
    case ObjectKind::EscapingGiant: return "Giant";
    case ObjectKind::JumpRamp: return "Jump ramp";
    case ObjectKind::TurnPlatform: return "Turn platform";
    case ObjectKind::Obstacle: return "Obstacle";
    case ObjectKind::RotatingObstacle: return "Rotating arm";
    case ObjectKind::Sign: return "Sign";
    case ObjectKind::BonusLevelSign: return "Bonus sign";
    }
    return "?";
}

bool LevelObjects::IsPlaceable(ObjectKind kind) { return kind != ObjectKind::Level && kind != ObjectKind::Finish; }

bool LevelObjects::HasRotation(ObjectKind kind) {
    // An empty level is enough, because the answer comes from the type of the list's records and
    // not from any record. Kinds without a list leave rotates false.
    LevelData probe;
    bool rotates = false;
    WithList(probe, kind, [&](auto& list) {
        using Record = typename std::decay_t<decltype(list)>::value_type;
        rotates = requires(Record r) { r.rotation; };
    });
    return rotates;
}

size_t LevelObjects::Count(const LevelData& level, ObjectKind kind) {
    // Level and Finish count as one each, which makes index 0 valid for them in Exists and any
    // higher index not.
    if (!IsPlaceable(kind)) return 1;
    size_t count = 0;
    WithList(level, kind, [&](auto& list) { count = list.size(); });
    return count;
}

bool LevelObjects::Exists(const LevelData& level, ObjectRef ref) { return ref.index < Count(level, ref.kind); }

size_t LevelObjects::Add(LevelData& level, ObjectKind kind, const Vec3& position) {
    size_t index = 0;
    WithList(level, kind, [&](auto& list) {
        auto& r = list.emplace_back();
        // The position has to be in place before Start, which copies it into the record it
        // assigns. For a kind without a list this callback does not run, and the 0 returned names
        // no new object.
        r.position = position;
        Start(r);
        index = list.size() - 1;
    });
    return index;
}

bool LevelObjects::Remove(LevelData& level, ObjectRef ref) {
    bool removed = false;
    WithList(level, ref.kind, [&](auto& list) {
        if (ref.index >= list.size()) return;
        // Records after the erased one move down by one: with index 2 gone, the old 3 becomes 2. A
        // reference held to a later object of this kind must be lowered to match.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(ref.index));
        removed = true;
    });
    return removed;
}

Vec3 LevelObjects::Position(const LevelData& level, ObjectRef ref) {
    Vec3 position(0.0f);
    WithRecord(level, ref, [&](auto& r) {
        // The check is made at compile time for each record type, so a record without a position
        // still compiles and yields zero, as does an index that does not exist.
        if constexpr (requires { r.position; }) position = r.position;
    });
    return position;
}

bool LevelObjects::SetPosition(LevelData& level, ObjectRef ref, const Vec3& position) {
    bool set = false;
    WithRecord(level, ref, [&](auto& r) {
        if constexpr (requires { r.position; }) {
            r.position = position;
            set = true;
        }
    });
    return set;
}

Vec3 LevelObjects::Rotation(const LevelData& level, ObjectRef ref) {
    Vec3 rotation(0.0f);
    WithRecord(level, ref, [&](auto& r) {
        if constexpr (requires { r.rotation; }) rotation = r.rotation;
    });
    return rotation;
}

bool LevelObjects::SetRotation(LevelData& level, ObjectRef ref, const Vec3& degrees) {
    bool set = false;
    WithRecord(level, ref, [&](auto& r) {
        if constexpr (requires { r.rotation; }) {
            for (int i = 0; i < 3; ++i) {
                // fmod keeps the sign of its first argument, so 450 becomes 90, while -90 stays
                // -90 and needs the added turn to become 270.
                const float wrapped = std::fmod(degrees[i], 360.0f);
                r.rotation[i] = wrapped < 0.0f ? wrapped + 360.0f : wrapped;
            }
            set = true;
        }
    });
    return set;
}

std::vector<FieldValue> LevelObjects::Fields(const LevelData& level, ObjectRef ref) {
    std::vector<FieldValue> fields;
    WithRecord(level, ref, [&](auto& r) {
        auto copy = r; // the field lists are written for editing
        EachField(copy, [&](const FieldRange& range, auto& value) {
            // Whether a field is a flag comes from its C++ type and not from a range of 0 to 1,
            // which a two-valued choice such as the finish type has too.
            const bool flag = std::is_same_v<std::decay_t<decltype(value)>, bool>;
            fields.push_back({range.name, Read(value), range.min, range.max, range.step, flag, range.choices});
        });
    });
    return fields;
}

bool LevelObjects::SetField(LevelData& level, ObjectRef ref, size_t field, double value) {
    bool set = false;
    WithRecord(level, ref, [&](auto& r) {
        size_t at = 0;
        EachField(r, [&](const FieldRange& range, auto& target) {
            // The counter moves on at each field, wanted or not, so it matches the position in
            // Fields. An index past the last field matches none and leaves set false.
            if (at++ != field) return;
            // Clamping before the rounding in Write keeps whole numbers within whole limits: 250
            // for a skin index is held to 99.
            Write(target, std::clamp(value, range.min, range.max));
            set = true;
        });
    });
    return set;
}

} // namespace sf::designer
