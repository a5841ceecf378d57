#pragma once
// Generic access to the records of a level document by kind and index, so the designer's edit
// operations treat every object of the level format alike: place, read and move its position,
// turn it, list and set its fields within the format's ranges, remove it.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/LevelData.h"

namespace sf::designer {

enum class ObjectKind {
    Level, // the level-wide settings: gun limit and theme; one, not placed
    Finish, // one, moved but never placed or removed
    Tutorial,
    RoaringGiants,
    RoadPart,
    CollectableStickman,
    Money,
    BreakableObstacle,
    MathGates,
    SkinCase,
    ExplosiveBarrel,
    EscapingGiant,
    JumpRamp,
    TurnPlatform,
    Obstacle,
    RotatingObstacle,
    Sign,
    BonusLevelSign,
};

struct ObjectRef {
    ObjectKind kind = ObjectKind::Level;
    size_t index = 0;
    bool operator==(const ObjectRef&) const = default;
};

// One editable value of a record; flags hold 0 or 1.
struct FieldValue {
    std::string name;
    double value = 0.0;
    double min = 0.0;
    double max = 0.0;
    double step = 1.0; // what one press of + or - adds
    bool isFlag = false;
    std::vector<std::string> choices; // the names of an enumeration's values, from min up
};

class LevelObjects {
public:
    // Every kind that the palette places, in palette order.
    static const std::vector<ObjectKind>& PlaceableKinds();
    [[nodiscard]] static const char* Name(ObjectKind kind);
    [[nodiscard]] static bool IsPlaceable(ObjectKind kind);
    [[nodiscard]] static bool HasRotation(ObjectKind kind);

    [[nodiscard]] static size_t Count(const game::LevelData& level, ObjectKind kind);
    [[nodiscard]] static bool Exists(const game::LevelData& level, ObjectRef ref);
    // Appends a record of `kind` with the designer's starting values at `position`; its index.
    static size_t Add(game::LevelData& level, ObjectKind kind, const Vec3& position);
    // False for what cannot be removed (the level settings, the finish) or does not exist.
    static bool Remove(game::LevelData& level, ObjectRef ref);

    [[nodiscard]] static Vec3 Position(const game::LevelData& level, ObjectRef ref);
    static bool SetPosition(game::LevelData& level, ObjectRef ref, const Vec3& position);
    // Euler degrees; zero for kinds without a rotation.
    [[nodiscard]] static Vec3 Rotation(const game::LevelData& level, ObjectRef ref);
    static bool SetRotation(game::LevelData& level, ObjectRef ref, const Vec3& degrees);

    [[nodiscard]] static std::vector<FieldValue> Fields(const game::LevelData& level, ObjectRef ref);
    // Sets field `field` (an index into Fields) to `value`, clamped into its range and rounded
    // for whole-number fields; false when there is no such object or field.
    static bool SetField(game::LevelData& level, ObjectRef ref, size_t field, double value);
};

} // namespace sf::designer
