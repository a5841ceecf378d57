/*
 * Converts level documents between JSON text and LevelData, refusing those outside the limits.
 * Load reads the file and passes its text to Parse, which fills a scratch record, logs unknown
 * keys, checks the ranges and the road path, and only then hands the result over. Fields names the
 * top-level keys for both reading and writing. The limits table repeats key names as strings, so
 * renaming a key means changing it in both places.
 */
#include "game/core/LevelData.h"

#include <array>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonLimits.h"

namespace sf::game {
namespace {

// The header comment states these; the shipped levels use a small part of each range.
constexpr double kLongest = 2000;
// Every list below shares this cap, so changing kMaxListEntries moves all of them together.
constexpr double kList = LevelData::kMaxListEntries;
// An entry with a leading dot names a field that several records share, such as .Health in
// obstacles, skin cases, barrels and giants. An entry that is just a list's name bounds its number
// of records. A new list or numeric field needs its own entry here unless a shared one covers it.
constexpr std::array kLevelLimits = {
    JsonLimit{".Position.x", -100, 100},
    JsonLimit{".Position.y", -100, 100},
    JsonLimit{".Position.z", -100, kLongest},
    JsonLimit{".Rotation.x", -360, 360},
    JsonLimit{".Rotation.y", -360, 360},
    JsonLimit{".Rotation.z", -360, 360},
    JsonLimit{".StartColor.r", 0, 1},
    JsonLimit{".StartColor.g", 0, 1},
    JsonLimit{".StartColor.b", 0, 1},
    JsonLimit{".StartColor.a", 0, 1},
    JsonLimit{".Health", 0, 1'000'000},
    JsonLimit{".Damage", 0, 100'000},
    JsonLimit{"LevelInfoData.MaxGunIndex", 0, 99},
    JsonLimit{"LevelInfoData.EnvironmentIndex", 0, 99},
    JsonLimit{"FinishData.FinishType", 0, 1}, // any other kind of finish never ends the level
    JsonLimit{"Tutorials", 0, kList},
    JsonLimit{"RoaringGiants", 0, kList},
    JsonLimit{"RoadParts", 0, kList},
    JsonLimit{"CollectableStickmans", 0, kList},
    JsonLimit{"MoneyDatas", 0, kList},
    JsonLimit{"BreakableObstacles", 0, kList},
    // Any other type takes the fallback model, as the generator maps it.
    JsonLimit{"BreakableObstacles.ObstacleType", INT32_MIN, INT32_MAX},
    JsonLimit{"MathGates", 0, kList},
    JsonLimit{"MathGates.LeftGateValue", -LevelData::kMaxGateValue, LevelData::kMaxGateValue},
    JsonLimit{"MathGates.RightGateValue", -LevelData::kMaxGateValue, LevelData::kMaxGateValue},
    JsonLimit{"SkinCases", 0, kList},
    JsonLimit{"SkinCases.SkinIndex", 0, 99},
    JsonLimit{"ExplosiveBarrels", 0, kList},
    JsonLimit{"ExplosiveBarrels.ExplodeDamage", 0, 100'000},
    JsonLimit{"EscapingGiants", 0, kList},
    JsonLimit{"EscapingGiants.GiantSize", 0, 20},
    JsonLimit{"EscapingGiants.StartStickmanCount", 0, 200},
    JsonLimit{"EscapingGiants.RewardStickmanCount", 0, 200},
    JsonLimit{"JumpRamps", 0, kList},
    JsonLimit{"JumpRamps.JumpHeight", 0, 100},
    JsonLimit{"JumpRamps.JumpTime", 0, 10},
    JsonLimit{"JumpRamps.JumpRange", 0, 200},
    JsonLimit{"TurnPlatforms", 0, kList},
    JsonLimit{"Obstacles", 0, kList},
    JsonLimit{"Obstacles.ObstacleType", INT32_MIN, INT32_MAX},
    JsonLimit{"RotatingObstacles", 0, kList},
    JsonLimit{"Signs", 0, kList},
    JsonLimit{"BonusLevelSigns", 0, kList},
    JsonLimit{"RoadPath", 0, kList},
};

} // namespace

// The order of these calls is the order of the keys in a written document, so moving a line
// changes the exported files.
void LevelData::Fields(JsonFields& f) {
    f.Field("LevelInfoData", levelInfoData);
    f.Field("FinishData", finishData);
    f.Field("Tutorials", tutorials);
    f.Field("RoaringGiants", roaringGiants);
    f.Field("RoadParts", roadParts);
    f.Field("CollectableStickmans", collectableStickmans);
    f.Field("MoneyDatas", moneyDatas);
    f.Field("BreakableObstacles", breakableObstacles);
    f.Field("MathGates", mathGates);
    f.Field("SkinCases", skinCases);
    f.Field("ExplosiveBarrels", explosiveBarrels);
    f.Field("EscapingGiants", escapingGiants);
    f.Field("JumpRamps", jumpRamps);
    f.Field("TurnPlatforms", turnPlatforms);
    f.Field("Obstacles", obstacles);
    f.Field("RotatingObstacles", rotatingObstacles);
    f.Field("Signs", signs);
    f.Field("BonusLevelSigns", bonusLevelSigns);
    // Written only for a curved road, so a straight level's document stays as it was.
    if (!f.isWriting() || !roadPath.empty()) f.Field("RoadPath", roadPath);
}

JsonResult LevelData::Parse(std::string_view text, LevelData& out, std::string_view source) {
    // Parsing goes into a local record, so on any failure the caller's level keeps its former
    // contents.
    LevelData parsed;
    JsonResult result = Json::Parse(text, parsed, source);
    if (!result) return result;
    // Unknown keys are logged before the limits are checked, so a document that is then refused
    // still gets its warnings.
    for (const std::string& key : result.unknownKeys)
        Log::Warning(std::string(source) + ": unknown key \"" + key + "\" ignored");
    // Check returns an empty string when everything is in range; otherwise its text, prefixed with
    // the source, becomes the error.
    if (const std::string outside = JsonLimits::Check(parsed, kLevelLimits); !outside.empty())
        return {std::string(source) + ": " + outside};
    // The table cannot express this rule, because its range for RoadPath runs from 0 to 500 and so
    // admits 1. No points means a straight road and two make the shortest path, but a single point
    // gives no direction.
    if (parsed.roadPath.size() == 1) return {std::string(source) + ": RoadPath holds 1 point, a path needs 2 or more"};
    // Reached only after all checks have passed, so out is replaced as a whole. The returned
    // result still carries the unknown keys.
    out = std::move(parsed);
    return result;
}

JsonResult LevelData::Load(const std::string& path, LevelData& out) {
    std::string text;
    // A file that cannot be read returns its own error here, with out untouched. Otherwise the
    // path becomes the source named in Parse's messages.
    if (JsonResult read = Json::ReadFile(path, text); !read) return read;
    return Parse(text, out, path);
}

// Writing does not run the limits, so a record edited in memory can produce text that Parse will
// refuse, for example a list of 501 entries.
std::string LevelData::Serialise() const { return Json::Serialise(*this); }

Quat RecordRotation(const Vec3& eulerDegrees) { return EulerToQuat(eulerDegrees); }

} // namespace sf::game
