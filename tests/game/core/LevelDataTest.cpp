/*
 * Checks how level records and two stored preference records are read from JSON and written back.
 * Most tests parse a short text or fill a LevelData by hand, then compare fields or the serialised
 * text. The text form must be stable: keys in a fixed order, no spaces, and the same text again
 * after a round trip. Missing keys leave defaults, unknown enum numbers survive, and a failed
 * parse leaves the target record alone.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "game/core/BonusLevelSelectorData.h"
#include "game/core/CameraData.h"
#include "game/core/LevelData.h"

namespace sf::game::test {
namespace {

TEST(LevelDataTest, AFileWithOnlyRoadAndFinishLeavesEverythingElseEmpty) {
    LevelData level;
    const JsonResult r = LevelData::Parse(R"({ "RoadParts": [ {"Position": {"x": 0, "y": 0, "z": 10}} ],
        "FinishData": {"Position": {"x": 0, "y": 0, "z": 120}, "FinishType": 1} })", level, "test.json");
    ASSERT_TRUE(r) << r.error;
    ASSERT_EQ(level.roadParts.size(), 1u);
    EXPECT_EQ(level.roadParts[0].position, Vec3(0, 0, 10));
    EXPECT_EQ(level.finishData.finishType, FinishType::Cross);
    // Neither index is in the text, so these are the defaults of the record.
    EXPECT_EQ(level.levelInfoData.maxGunIndex, 0);
    EXPECT_EQ(level.levelInfoData.environmentIndex, 0);
    EXPECT_TRUE(level.breakableObstacles.empty());
    EXPECT_TRUE(level.bonusLevelSigns.empty());
}

TEST(LevelDataTest, EmptyArraysAndMissingKeysAreTheSame) {
    LevelData a, b;
    ASSERT_TRUE(LevelData::Parse(R"({"Signs": [], "MathGates": []})", a, "a"));
    ASSERT_TRUE(LevelData::Parse("{}", b, "b"));
    // Comparing the serialised text covers every written field at once, without naming them one by
    // one.
    EXPECT_EQ(a.Serialise(), b.Serialise());
}

TEST(LevelDataTest, EnumValuesOutsideTheMembersStayNumbers) {
    LevelData level;
    ASSERT_TRUE(LevelData::Parse(R"({"BreakableObstacles": [{"ObstacleType": 15, "Health": 30}],
                                     "Obstacles": [{"ObstacleType": 9}]})", level, "x"));
    EXPECT_EQ(static_cast<int>(level.breakableObstacles[0].obstacleType), 15);
    EXPECT_EQ(static_cast<int>(level.obstacles[0].obstacleType), 9);
    // The number goes back out as it came in, so loading and saving a level doesn't lose a type
    // the enum has no member for.
    EXPECT_NE(level.Serialise().find("\"ObstacleType\":15"), std::string::npos);
}

TEST(LevelDataTest, SerialisesCompactlyInKeyOrderAndReadsBack) {
    LevelData level;
    level.levelInfoData = {3, 2};
    level.finishData.position = {0, 0, 200};
    // The fields are position, left value 5, right value -3, left gate active and right gate
    // inactive. The two sides differ so that a swap would show after the round trip.
    level.mathGates.push_back({{1.5f, 0, 40}, 5, -3, true, false});
    level.escapingGiants.push_back({{0, 0, 80}, 1.25f, 40, 3, 5, Color(1, 0.5f, 0.25f, 1)});
    const std::string text = level.Serialise();
    EXPECT_EQ(text.find(' '), std::string::npos);
    EXPECT_LT(text.find("\"LevelInfoData\""), text.find("\"FinishData\""));
    EXPECT_LT(text.find("\"Tutorials\""), text.find("\"BonusLevelSigns\""));
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test: LevelInfoData must be the first key.
    EXPECT_EQ(text.rfind("{\"LevelInfoData\":{\"MaxGunIndex\":3,\"EnvironmentIndex\":2}", 0), 0u);

    LevelData back;
    ASSERT_TRUE(LevelData::Parse(text, back, "round trip"));
    EXPECT_EQ(back.Serialise(), text);
    EXPECT_EQ(back.mathGates[0].rightGateValue, -3);
    EXPECT_FALSE(back.mathGates[0].isRightGateActive);
    EXPECT_FLOAT_EQ(back.escapingGiants[0].giantSize, 1.25f);
}

TEST(LevelDataTest, ARoadPathIsWrittenOnlyForACurvedRoad) {
    LevelData straight;
    straight.roadParts.push_back({{0, 0, 0}});
    EXPECT_EQ(straight.Serialise().find("RoadPath"), std::string::npos) << "a straight level's document is unchanged";

    // The copy differs from the straight level only in its path, so the new key is the only reason
    // for a different text.
    LevelData curved = straight;
    curved.roadPath = {{{0, 0, 0}}, {{4, 0, 20}}, {{10, 0, 40}}};
    const std::string text = curved.Serialise();
    EXPECT_GT(text.find("\"RoadPath\""), text.find("\"BonusLevelSigns\"")) << "the new key comes last";
    LevelData back;
    ASSERT_TRUE(LevelData::Parse(text, back, "curved.json"));
    ASSERT_EQ(back.roadPath.size(), 3u);
    EXPECT_EQ(back.roadPath[1].position, Vec3(4, 0, 20));
    EXPECT_EQ(back.Serialise(), text);
}

TEST(LevelDataTest, ErrorsNameTheFileAndThePosition) {
    LevelData level;
    // A value that isn't the default, so a reset of the record during the failed parse would be
    // noticed.
    level.levelInfoData.maxGunIndex = 4;
    const JsonResult r = LevelData::Parse("{\n  \"RoadParts\": [\n    {\"Position\": }\n  ]\n}", level, "LevelsData/3.json");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.line, 3u);
    EXPECT_NE(r.error.find("LevelsData/3.json:3:"), std::string::npos) << r.error;
    EXPECT_EQ(level.levelInfoData.maxGunIndex, 4); // untouched on failure

    const JsonResult missing = LevelData::Load("/nonexistent/LevelsData/99.json", level);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("99.json"), std::string::npos);
}

TEST(LevelDataTest, RotationsNearZeroAndNearAFullTurnAgree) {
    const Quat a = RecordRotation({0.0f, 359.9999f, 0.0f});
    const Quat b = RecordRotation({0.0f, 0.0f, 0.0f});
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1
    // and only its size counts. An angle of 359.9999 degrees lies a ten-thousandth of a degree
    // from 0, yet its quaternion is close to the negative one.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-6f);
    const Quat c = RecordRotation({360.0f, 90.0f, 0.0f});
    const Quat d = RecordRotation({0.0f, 90.0f, 0.0f});
    EXPECT_NEAR(std::abs(glm::dot(c, d)), 1.0f, 1e-6f);
}

TEST(LevelDataTest, StoredPreferenceRecords) {
    BonusLevelSelectorData bonus;
    // 7 has no member in the button state enum, but it must be kept and written back like the
    // others.
    ASSERT_TRUE(Json::Parse(R"({"states":[0,2,3,7]})", bonus, "BonusLevelData"));
    ASSERT_EQ(bonus.states.size(), 4u);
    EXPECT_EQ(bonus.states[1], BonusLevelButtonState::Unlocked);
    EXPECT_EQ(static_cast<int>(bonus.states[3]), 7);
    EXPECT_EQ(Json::Serialise(bonus), R"({"states":[0,2,3,7]})");

    CameraData camera{{0, 8, -10}, {25, 0, 0}, 60};
    // Whole floats are written without a decimal point, so 60 stays "60" in the expected text.
    EXPECT_EQ(Json::Serialise(camera),
              R"({"cameraPositions":{"x":0,"y":8,"z":-10},"cameraRotations":{"x":25,"y":0,"z":0},"cameraFov":60})");
}

} // namespace
} // namespace sf::game::test
