// The executable with --autoplay: the bot plays by itself, the run ends by itself, and the
// same seed plays the same game.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/AppTestSupport.h"
#include "tests/app/ProgramRun.h"

namespace sf::test {
namespace {

class AutoplayRunTest : public TempFolderTest {
protected:
    ProgramResult Play(const std::string& dataFolder, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--headless", "--autoplay", "--level", "1", "--seed", "7",
                                         "--fixed-dt", "0.0166667", "--data-dir", dataFolder};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProgram({.args = args});
    }
};

// The unlock bar's video on the success panel moves the stored level on: any level number.
const std::regex kSummary(R"(run: state=[A-Za-z]+ level=\d+ stickmen=\d+ money=\d+ balance=\d+ seconds=\d+\.\d)");
// The first level never brings an offer.
const std::regex kLevelLine(
    R"(level: no=1 shown=1 state=Success money=(\d+) balance=(\d+) offer=none stickmen=(\d+) seconds=(\d+\.\d))");

TEST_F(AutoplayRunTest, WithoutFramesTheBotWinsThroughThePanelsBanksTheMoneyAndTheSummaryComesLast) {
    const ProgramResult result = Play(dataDir());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> lines = result.outLines();
    ASSERT_GE(lines.size(), 3u) << result.out;
    EXPECT_TRUE(std::regex_match(lines.back(), kSummary)) << lines.back();
    EXPECT_EQ(lines[lines.size() - 2].rfind("autoplay: stopped, played 1 level", 0), 0u) << lines[lines.size() - 2];
    std::smatch level;
    ASSERT_TRUE(std::regex_match(lines[lines.size() - 3], level, kLevelLine)) << lines[lines.size() - 3];
    EXPECT_GT(std::stoi(level[1]), 0) << "the success panel awarded the level's money";
    EXPECT_GT(std::stoi(level[3]), 0) << "a won level was reached with stickmen";
    EXPECT_GT(std::stof(level[4]), 0.0f) << "the level took play time";
    EXPECT_EQ(lines.back().rfind("run: state=Success ", 0), 0u) << "the bot won the first demo level";
    EXPECT_NE(lines.back().find(" balance=" + level[2].str() + " "), std::string::npos) << "the banked money is stored";
}

TEST_F(AutoplayRunTest, TheSameSeedPlaysTheSameRun) {
    const ProgramResult first = Play(dataDir() + "/first");
    const ProgramResult second = Play(dataDir() + "/second");
    ASSERT_FALSE(first.outLines().empty());
    ASSERT_FALSE(second.outLines().empty());
    EXPECT_TRUE(std::regex_match(first.outLines().back(), kSummary)) << first.outLines().back();
    EXPECT_EQ(first.outLines().back(), second.outLines().back());
}

// A script must be able to tell: a level that did not load is not a run that went well.
TEST_F(AutoplayRunTest, ALevelThatDoesNotLoadEndsTheRunWithExitCode3) {
    const std::filesystem::path content = folder / "content";
    std::filesystem::create_directories(folder);
    std::filesystem::copy(SF_SOURCE_DIR "/content", content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "LevelsData" / "1.json") << R"({"MathGates": [{"LeftGateValue": -2147483648}]})";
    const ProgramResult result = Play(dataDir(), {"--content-dir", content.string()});
    EXPECT_EQ(result.killedBy, 0);
    EXPECT_EQ(result.exitCode, 3) << result.err;
    EXPECT_NE(result.out.find("MathGates[0].LeftGateValue is -2147483648"), std::string::npos) << result.out;
}

// A level at its limits in every list it has: hundreds of big gates, stickmen, blocks, money and
// obstacles, each frame of it slow.
std::string HostileLevel() {
    std::string lists[6];
    for (int i = 0; i < 500; ++i) {
        const std::string sep = i == 0 ? "" : ",";
        const std::string at = R"({"Position": {"x": )" + std::to_string(i % 5 - 2) + R"(, "z": )" + std::to_string(5 + i * 3.9) + "}";
        lists[0] += sep + R"({"Position": {"z": )" + std::to_string(i * 4) + "}}";
        lists[1] += sep + at + "}";
        lists[2] += sep + at + "}";
        lists[3] += sep + at + R"(, "LeftGateValue": 1000, "RightGateValue": 1000, "IsLeftGateActive": true, "IsRightGateActive": true})";
        lists[4] += sep + at + R"(, "ObstacleType": 6, "Health": 1000000, "Damage": 1})";
        lists[5] += sep + at + R"(, "ObstacleType": 0, "Damage": 1})";
    }
    return R"({"LevelInfoData": {"MaxGunIndex": 14}, "FinishData": {"Position": {"z": 1990}, "FinishType": 0}, )"
           R"("RoadParts": [)" + lists[0] + R"(], "CollectableStickmans": [)" + lists[1] + R"(], "MoneyDatas": [)" + lists[2] +
           R"(], "MathGates": [)" + lists[3] + R"(], "BreakableObstacles": [)" + lists[4] + R"(], "Obstacles": [)" + lists[5] + "]}";
}

struct BusyCase {
    const char* name;
    const char* signalAfter; // the line after which the signal comes
};

class AutoplaySignalTest : public AutoplayRunTest, public ::testing::WithParamInterface<BusyCase> {};

// Asked to stop, the run stops soon whatever it is doing; the bound is generous, a check of the
// behaviour and not of speed (a frame of this level takes a tenth of a second in the checked build).
TEST_P(AutoplaySignalTest, ATerminatedRunOfAHostileLevelEndsSoonWithTheSummaryLast) {
    const std::filesystem::path content = folder / "content";
    std::filesystem::create_directories(folder);
    std::filesystem::copy(SF_SOURCE_DIR "/content", content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "LevelsData" / "1.json") << HostileLevel();
    std::vector<std::string> args = {"--headless", "--autoplay", "--level", "1", "--seed", "7",
                                     "--content-dir", content.string(), "--data-dir", dataDir()};
    const ProgramResult result = RunProgram({.args = args, .signalAfter = GetParam().signalAfter, .signal = SIGTERM});
    EXPECT_EQ(result.killedBy, 0) << "the signal must not kill it";
    EXPECT_EQ(result.exitCode, 0) << result.err;
    ASSERT_GE(result.secondsAfterSignal, 0.0) << "never got to " << GetParam().signalAfter << ":\n" << result.out;
    EXPECT_LT(result.secondsAfterSignal, 5.0);
    ASSERT_FALSE(result.outLines().empty());
    EXPECT_TRUE(std::regex_match(result.outLines().back(), kSummary)) << result.outLines().back();
}

INSTANTIATE_TEST_SUITE_P(Busy, AutoplaySignalTest,
                         ::testing::Values(BusyCase{"WhileTheLevelBuilds", "starting at level "},
                                           BusyCase{"WhilePlaying", "Level STARTED"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AutoplayRunTest, FramesStillEndTheRunFirst) {
    const ProgramResult result = Play(dataDir(), {"--frames", "120"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    ASSERT_FALSE(result.outLines().empty());
    const std::string last = result.outLines().back();
    EXPECT_TRUE(std::regex_match(last, kSummary)) << last;
    EXPECT_NE(last.find("state=Playing"), std::string::npos) << last;
    EXPECT_NE(last.find("seconds=2.0"), std::string::npos) << last;
    EXPECT_EQ(result.out.find("autoplay: stopped"), std::string::npos);
}

} // namespace
} // namespace sf::test
