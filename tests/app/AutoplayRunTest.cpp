// The executable with --autoplay: the bot plays by itself, the run ends by itself, and the
// same seed plays the same game.

#include <gtest/gtest.h>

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
const std::regex kLevelLine(R"(level: no=1 shown=1 state=Success money=(\d+) balance=(\d+))");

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
