/*
 * Checks that LevelData::Parse refuses a level with a value or list size outside its limits, and
 * accepts values exactly on them. A table of bad levels feeds one parameterised test, with small
 * builders for texts that are long or repetitive. Each refusal must name the file, the field and
 * the value, and leave the record untouched. Two plain tests cover the accepted edges and a
 * misspelt top-level key, which is only warned about.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/LevelData.h"

namespace sf::game::test {
namespace {

// One refused level. The name becomes part of the test's name, so it must be unique in the table
// and hold only letters and digits.
struct HostileLevel {
    const char* name;
    std::string text;
    const char* inError; // the field and the value
};

// Builds two gates and puts the given value in the second. The first is valid, so the error has to
// carry index 1, as in "MathGates[1].LeftGateValue".
std::string Gates(const char* left) {
    return std::string(R"({"MathGates": [{"LeftGateValue": 2}, {"LeftGateValue": )") + left + "}]}";
}

// Builds a list of empty objects: a count of 3 gives [{},{},{}]. The entries hold no values of
// their own, so only the length can be at fault.
std::string Many(const char* list, int count) {
    std::string text = std::string("{\"") + list + "\": [";
    for (int i = 0; i < count; ++i) text += i ? ",{}" : "{}";
    return text + "]}";
}

// The expected text is searched for inside the message, so a row may give just its start. The
// limit of 500 entries is taken from LevelData, which makes the smallest refused list 501 long.
const HostileLevel kHostile[] = {
    {"MostNegativeGate", Gates("-2147483648"), "MathGates[1].LeftGateValue is -2147483648, outside -1000 to 1000"},
    {"HugeGate", Gates("2000000000"), "MathGates[1].LeftGateValue is 2000000000"},
    {"FinishTypeOutsideItsMembers", R"({"FinishData": {"FinishType": 7}})", "FinishData.FinishType is 7, outside 0 to 1"},
    {"FinishFarAway", R"({"FinishData": {"Position": {"x": 0, "y": 0, "z": 3e38}}})", "FinishData.Position.z is 3e+38"},
    {"TooManyMoneyPickups", Many("MoneyDatas", LevelData::kMaxListEntries + 1), "MoneyDatas is 501 entries, outside 0 to 500"},
    {"TooManyBlocks", Many("BreakableObstacles", 100'000), "BreakableObstacles is 100000 entries"},
    {"TooManyStickmen", Many("CollectableStickmans", 100'000), "CollectableStickmans is 100000 entries"},
    {"NegativeHealth", R"({"SkinCases": [{"Health": -1}]})", "SkinCases[0].Health is -1"},
    {"SkinIndexFarOut", R"({"SkinCases": [{"SkinIndex": 100000}]})", "SkinCases[0].SkinIndex is 100000"},
    {"HugeGiant", R"({"EscapingGiants": [{"StartStickmanCount": 1000000}]})", "EscapingGiants[0].StartStickmanCount"},
    {"EndlessJump", R"({"JumpRamps": [{"JumpTime": 1e30}]})", "JumpRamps[0].JumpTime is 1e+30"},
    {"ColourOutOfRange", R"({"EscapingGiants": [{"StartColor": {"r": 2, "g": 0, "b": 0, "a": 1}}]})",
     "EscapingGiants[0].StartColor.r is 2, outside 0 to 1"},
    {"RotationManyTurns", R"({"Signs": [{"Rotation": {"x": 0, "y": 7200, "z": 0}}]})", "Signs[0].Rotation.y is 7200"},
    {"GunIndexFarOut", R"({"LevelInfoData": {"MaxGunIndex": -3}})", "LevelInfoData.MaxGunIndex is -3"},
    {"RoadPathOffTheGround", R"({"RoadPath": [{"Position": {"x": 0, "y": 0, "z": 0}}, {"Position": {"x": 500, "y": 0, "z": 9}}]})",
     "RoadPath[1].Position.x is 500, outside -100 to 100"},
    {"RoadPathOfOnePoint", R"({"RoadPath": [{"Position": {"x": 0, "y": 0, "z": 0}}]})",
     "RoadPath holds 1 point, a path needs 2 or more"},
    {"RoadPathTooLong", Many("RoadPath", LevelData::kMaxListEntries + 1), "RoadPath is 501 entries"},
};

class LevelLimitsTest : public ::testing::TestWithParam<HostileLevel> {};

TEST_P(LevelLimitsTest, ALevelOutsideItsLimitsIsRefusedWholeNamingFileFieldAndValue) {
    const HostileLevel& c = GetParam();
    LevelData level;
    // One road part is present beforehand. A parse that cleared or half filled the record before
    // refusing would change this count.
    level.roadParts.push_back({{0, 0, 5}});
    const JsonResult r = LevelData::Parse(c.text, level, "LevelsData/9.json");
    ASSERT_FALSE(r);
    // The file name is followed by a colon and a space, with no line number: the text is
    // well-formed JSON and only its values are refused.
    EXPECT_NE(r.error.find("LevelsData/9.json: "), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.inError), std::string::npos) << r.error;
    EXPECT_EQ(level.roadParts.size(), 1u) << "the record is left as it was";
}

// Names each case after its table row, so a failing test shows the row instead of an index.
INSTANTIATE_TEST_SUITE_P(Hostile, LevelLimitsTest, ::testing::ValuesIn(kHostile),
                         [](const ::testing::TestParamInfo<HostileLevel>& param) { return std::string(param.param.name); });

TEST(LevelLimits, ValuesAtTheEdgesOfEveryRangeAreAccepted) {
    // Most values sit exactly on a limit, such as gates of -1000 and 1000 or a rotation of -360
    // and 360. ObstacleType has no such range here: -5 and the largest int both pass.
    const std::string edges = R"({"LevelInfoData": {"MaxGunIndex": 99, "EnvironmentIndex": 0},
        "FinishData": {"Position": {"x": -100, "y": 100, "z": 2000}, "FinishType": 1},
        "MathGates": [{"LeftGateValue": -1000, "RightGateValue": 1000}],
        "BreakableObstacles": [{"Health": 1000000, "Damage": 100000, "ObstacleType": -5}],
        "Obstacles": [{"ObstacleType": 2147483647, "Rotation": {"x": -360, "y": 360, "z": 0}}]})";
    LevelData level;
    const JsonResult r = LevelData::Parse(edges, level, "edges.json");
    EXPECT_TRUE(r) << r.error;
    EXPECT_EQ(level.mathGates[0].leftGateValue, -1000);
    // Exactly 500 entries, the longest list allowed and one fewer than the refused table rows
    // have.
    const JsonResult full = LevelData::Parse(Many("Signs", LevelData::kMaxListEntries), level, "full.json");
    EXPECT_TRUE(full) << full.error;
}

TEST(LevelLimits, AnUnknownTopLevelKeyIsReportedAndIgnored) {
    std::vector<std::string> warnings;
    Log::SetConsole(false);
    // The listener writes into a local vector, so it has to be removed before this test returns.
    Log::SetListener([&warnings](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    LevelData level;
    const JsonResult r = LevelData::Parse(R"({"SkinCase": [{"Health": 3}], "RoadParts": []})", level, "7.json");
    // The log is put back before the first ASSERT, because a failing ASSERT leaves the function at
    // once and would keep a listener pointing at a dead vector.
    Log::SetListener({});
    Log::SetConsole(true);
    ASSERT_TRUE(r) << r.error;
    // The key lacks its final s, so its entry must not end up in the skin cases, while the level
    // itself still loads.
    EXPECT_TRUE(level.skinCases.empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("7.json: unknown key \"SkinCase\" ignored"), std::string::npos) << warnings[0];
}

} // namespace
} // namespace sf::game::test
