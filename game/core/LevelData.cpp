#include "game/core/LevelData.h"

#include "engine/json/Json.h"

namespace sf::game {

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
}

JsonResult LevelData::Parse(std::string_view text, LevelData& out, std::string_view source) {
    return Json::Parse(text, out, source);
}

JsonResult LevelData::Load(const std::string& path, LevelData& out) { return Json::Load(path, out); }

std::string LevelData::Serialise() const { return Json::Serialise(*this); }

Quat RecordRotation(const Vec3& eulerDegrees) { return EulerToQuat(eulerDegrees); }

} // namespace sf::game
