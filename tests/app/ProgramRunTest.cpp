// The executable as a user runs it: exit codes, what it prints and in which order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/Screenshot.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/WindowCloser.h"

namespace sf::test {
namespace {

using StickforgeTest = TempFolderTest;

// A fresh player's first level, built and waiting for the first touch.
const char* const kFirstLevelSummary = "run: state=Standby level=1 stickmen=0 money=0 balance=0 seconds=";
// Just the prefix, for runs whose final state or play time depends on timing or is not what the
// test checks.
const char* const kSummaryStart = "run: state=";

// A file that cannot be opened gives an empty string and no error, so a caller has to check that
// it got some text.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// No --fixed-dt is passed, so the expected 0.5 s over 30 frames pins the default step at 1/60 s.
TEST_F(StickforgeTest, AHeadlessRunOfThirtyFramesPrintsTheSummaryLast) {
    const ProgramResult result =
        RunProgram({.args = {"--headless", "--frames", "30", "--data-dir", dataDir()}});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // This has to stop the test where an EXPECT would go on, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(result.outLines().empty());
    EXPECT_EQ(result.outLines().back(), std::string(kFirstLevelSummary) + "0.5") << result.out;

    // The log file holds the run too, the summary last; the preference store was opened there.
    const std::vector<std::string> logged = ProgramResult::Lines(ReadFile(dataDir() + "/stickforge.log"));
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back(), result.outLines().back());
    EXPECT_TRUE(std::filesystem::exists(dataDir() + "/preferences.db"));
}

// 25 frames of 0.1 s make 2.5 s. At the default step they would come to about 0.4 s, so the result
// shows that the flag took effect.
TEST_F(StickforgeTest, FixedFrameTimeSetsThePlayTime) {
    const ProgramResult result =
        RunProgram({.args = {"--headless", "--frames", "25", "--fixed-dt", "0.1", "--data-dir", dataDir()}});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    ASSERT_FALSE(result.outLines().empty());
    EXPECT_EQ(result.outLines().back(), std::string(kFirstLevelSummary) + "2.5");
}

// One signal to send, with the suffix that its test gets in the test list.
struct SignalCase {
    const char* name;
    int signal;
};

class StickforgeSignalTest : public TempFolderTest, public testing::WithParamInterface<SignalCase> {};

// The arguments set no --frames limit, so it is the signal that is expected to end the run. How
// long the run lasts then varies, which is why just the start of the summary is compared.
TEST_P(StickforgeSignalTest, EndsTheRunCleanlyWithTheSummaryLast) {
    const ProgramResult result = RunProgram({.args = {"--headless", "--data-dir", dataDir()},
                                             .signalAfter = "seed ",
                                             .signal = GetParam().signal});
    // A process that dies of the signal's default action would show up here, while one that
    // handles it ends with an ordinary exit code.
    EXPECT_EQ(result.killedBy, 0) << "the signal must not kill it";
    EXPECT_EQ(result.exitCode, 0) << result.err;
    ASSERT_FALSE(result.outLines().empty());
    // rfind with position 0 can match at the very start and nowhere else, so a result of 0 means
    // "starts with".
    EXPECT_EQ(result.outLines().back().rfind(kSummaryStart, 0), 0u) << result.out;
}

// The lambda names each test after its case, which makes it end in /Interrupt rather than /0.
// GoogleTest needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(App, StickforgeSignalTest,
                         testing::Values(SignalCase{"Interrupt", SIGINT}, SignalCase{"Terminate", SIGTERM}),
                         [](const testing::TestParamInfo<SignalCase>& param) { return param.param.name; });

// What the game scene said of the earlier runs' play time, in whole seconds; -1 when it said nothing.
int PreviousPlayTime(const ProgramResult& result) {
    // The first line that holds the text decides. The number is read up to the first character
    // that is not a digit, and stoi throws when no number follows the text.
    const std::string said = "Previous Play Time: ";
    for (const std::string& line : result.outLines())
        if (const size_t at = line.find(said); at != std::string::npos) return std::stoi(line.substr(at + said.size()));
    return -1;
}

// This run's play time from its summary line.
double RunSeconds(const ProgramResult& result) {
    // The output must have at least one line and end with the summary. The 8 is the length of
    // "seconds=", so "seconds=2.5" is read from the 2 and gives 2.5.
    const std::string last = result.outLines().back();
    return std::stod(last.substr(last.rfind("seconds=") + 8));
}

// All three runs share one data folder, and each must report the sum of the runs before it. The
// first ends by its frame limit after 50 x 0.1 = 5 s, the others by a signal.
TEST_F(StickforgeTest, PlayTimeIsStoredHoweverTheRunEndsAndTheNextRunCarriesOnFromIt) {
    const ProgramResult first =
        RunProgram({.args = {"--headless", "--frames", "50", "--fixed-dt", "0.1", "--data-dir", dataDir()}});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(PreviousPlayTime(first), 0) << first.out;
    double total = RunSeconds(first);
    // Guards the checks below: with a total near zero, a run that stored nothing would still seem
    // to carry on correctly.
    ASSERT_GT(total, 4.0);
    // The second round expects the first round's time as well, so it also shows that a run ended
    // by SIGTERM added to the stored time instead of replacing it.
    for (const int signal : {SIGTERM, SIGINT}) {
        // The signal waits for the very line that is checked afterwards, since a run stopped
        // before printing it would give -1.
        const ProgramResult next = RunProgram({.args = {"--headless", "--fixed-dt", "0.1", "--data-dir", dataDir()},
                                               .signalAfter = "Previous Play Time",
                                               .signal = signal});
        ASSERT_EQ(next.exitCode, 0) << next.err;
        // The game prints whole seconds while the summaries have a decimal, so the sum is rounded
        // before the comparison.
        EXPECT_EQ(PreviousPlayTime(next), static_cast<int>(std::lround(total))) << "signal " << signal << ":\n" << next.out;
        total += RunSeconds(next);
    }
}

// Three runs in one data folder: a headless one of 3 s, one with a real window that is closed from
// outside, and a last one that reads back the sum of both.
TEST_F(StickforgeTest, ClosingTheWindowStoresThePlayTimeForTheNextRun) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    const ProgramResult first =
        RunProgram({.args = {"--headless", "--frames", "30", "--fixed-dt", "0.1", "--data-dir", dataDir()}});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    bool closed = false;
    // In place of a signal, the action looks for the window by its title and asks it to close. It
    // writes to a local by reference, which works because the result is read after RunProgram has
    // returned.
    const ProgramResult windowed = RunProgram({.args = {"--fixed-dt", "0.1", "--data-dir", dataDir()},
                                               .signalAfter = "Previous Play Time",
                                               .action = [&closed] { closed = WindowCloser::Close("Stickforge"); }});
    // Checked first, because without a window to close the exit code and the times below say
    // nothing about closing.
    ASSERT_TRUE(closed) << "no window to close:\n" << windowed.out << windowed.err;
    ASSERT_EQ(windowed.exitCode, 0) << windowed.err;
    // The headless run's 30 frames of 0.1 s.
    EXPECT_EQ(PreviousPlayTime(windowed), 3);
    const ProgramResult next = RunProgram({.args = {"--headless", "--frames", "30", "--data-dir", dataDir()}});
    EXPECT_EQ(PreviousPlayTime(next), static_cast<int>(std::lround(RunSeconds(first) + RunSeconds(windowed))))
        << next.out;
}

// Arguments that must be refused, and the exact and sole line expected on the error output.
struct BadRunCase {
    const char* name;
    std::vector<std::string> args;
    const char* line;
};

// Most cases fail on the arguments alone. The /proc case gets as far as creating the folder, which
// that file system refuses even to root, so its line starts with "error:" and ends in the system's
// own text.
const BadRunCase kBadRuns[] = {
    {"UnknownFlag", {"--bogus"}, "stickforge: unknown flag \"--bogus\" (see --help)"},
    {"LevelNotANumber",
     {"--level", "abc"},
     "stickforge: --level needs a whole number of at least 1, got \"abc\""},
    {"LevelZero", {"--level", "0"}, "stickforge: --level needs a whole number of at least 1, got \"0\""},
    {"NegativeFrames",
     {"--frames", "-1"},
     "stickforge: --frames needs a whole number of at least 1, got \"-1\""},
    {"EmptyWindow",
     {"--window", "0x5"},
     "stickforge: --window needs WIDTHxHEIGHT, both at least 1, got \"0x5\""},
    {"DataFolderThatCannotBeMade",
     {"--headless", "--frames", "1", "--data-dir", "/proc/stickforge"},
     "error: data folder /proc/stickforge cannot be created: No such file or directory"},
    {"MissingContentFolder",
     {"--headless", "--frames", "1", "--content-dir", "/nonexistent/stickforge/content"},
     "stickforge: --content-dir needs a folder that exists, got \"/nonexistent/stickforge/content\""},
};

class StickforgeBadRunTest : public TempFolderTest, public testing::WithParamInterface<BadRunCase> {};

TEST_P(StickforgeBadRunTest, PrintsOneLineAndExitsWithCode2) {
    // A copy, since the parameter is const. The test's own folder is added unless the case brings
    // a --data-dir that is itself under test.
    std::vector<std::string> args = GetParam().args;
    if (std::find(args.begin(), args.end(), "--data-dir") == args.end())
        args.insert(args.end(), {"--data-dir", dataDir()});
    const ProgramResult result = RunProgram({.args = args});
    EXPECT_EQ(result.exitCode, 2);
    // Comparing the whole list checks the text and also that no second line was printed.
    EXPECT_EQ(result.errLines(), std::vector<std::string>{GetParam().line});
    EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(App, StickforgeBadRunTest, testing::ValuesIn(kBadRuns),
                         [](const testing::TestParamInfo<BadRunCase>& param) { return param.param.name; });

// Help counts as a success: it goes to standard output with code 0, while a bad flag goes to the
// error output with code 2.
TEST_F(StickforgeTest, HelpListsTheFlagsAndSucceeds) {
    const ProgramResult result = RunProgram({.args = {"--help"}});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out.rfind("Usage: stickforge", 0), 0u);
    EXPECT_NE(result.out.find("--headless"), std::string::npos);
    EXPECT_EQ(result.err, "");
}

// DISPLAY is set, but to a number where no X server is expected, so the attempt to open a window
// fails.
TEST_F(StickforgeTest, WithoutADisplayItSaysSoInOneLineAndPointsAtHeadless) {
    const ProgramResult result = RunProgram({.args = {"--frames", "5", "--data-dir", dataDir()},
                                             .environment = {{"SDL_VIDEODRIVER", std::nullopt},
                                                             {"DISPLAY", ":987654"},
                                                             {"WAYLAND_DISPLAY", std::nullopt}}});
    EXPECT_EQ(result.killedBy, 0);
    // Code 1 is for a run that failed although its arguments were fine; refused arguments give 2.
    EXPECT_EQ(result.exitCode, 1);
    // Ours is one line, the last; system libraries probing for a display may add their own.
    const std::vector<std::string> lines = result.errLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.starts_with("stickforge: "); }),
              1)
        << result.err;
    EXPECT_EQ(lines.back(),
              "stickforge: no display to open a window on; run with --headless to play without one");
    EXPECT_EQ(result.out, "");
}

// Leaving out --headless sends the run down the windowed path, and SDL's offscreen driver lets
// that work on a machine without a display.
TEST_F(StickforgeTest, AWindowedRunOnTheOffscreenDriverPlaysItsFrames) {
    const ProgramResult result =
        RunProgram({.args = {"--frames", "10", "--fixed-dt", "0.05", "--data-dir", dataDir()},
                    .environment = {{"SDL_VIDEODRIVER", "offscreen"}}});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    ASSERT_FALSE(result.outLines().empty());
    EXPECT_EQ(result.outLines().back().rfind(kSummaryStart, 0), 0u) << result.out;
}

TEST_F(StickforgeTest, ScreenshotWritesThePictureOfTheLastFrameAsPng) {
    const std::string shot = (folder / "shot.png").string();
    const ProgramResult result = RunProgram(
        {.args = {"--frames", "40", "--fixed-dt", "0.05", "--window", "360x640", "--screenshot", shot, "--data-dir",
                  dataDir()},
         .environment = {{"SDL_VIDEODRIVER", "offscreen"}}});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    ASSERT_FALSE(result.outLines().empty());
    EXPECT_EQ(result.outLines().back().rfind(kSummaryStart, 0), 0u);
    Image picture;
    ASSERT_TRUE(Screenshot::LoadPng(shot, picture)) << "no PNG at " << shot;
    EXPECT_EQ(picture.width, 360);
    EXPECT_EQ(picture.height, 640);
    // The first level from the start camera: sky at the top, grass beside the road down the left edge.
    const std::uint8_t* sky = picture.At(180, 5);
    // The bytes are promoted to int before the 40 is added, so the sum cannot wrap at 255. A white
    // or grey pixel fails, as its blue does not exceed its red by that much.
    EXPECT_GT(sky[2], sky[0] + 40) << "blue sky";
    // Searches the lower half of the picture, five pixels in from the left, and stops at the first
    // clearly green pixel. One is enough, so the test does not depend on the exact row where grass
    // shows.
    bool grass = false;
    for (int y = 320; y < 640 && !grass; ++y) {
        const std::uint8_t* ground = picture.At(5, y);
        grass = ground[1] > ground[0] + 40 && ground[1] > ground[2] + 40;
    }
    EXPECT_TRUE(grass) << "green ground";
}

// The target folder does not exist, so the write fails. The path must appear on the error output,
// while standard output still ends with the summary and the exit code is 1.
TEST_F(StickforgeTest, AScreenshotThatCannotBeWrittenFailsTheRunButKeepsTheSummaryLast) {
    const ProgramResult result = RunProgram(
        {.args = {"--frames", "2", "--screenshot", "/nonexistent/folder/shot.png", "--data-dir", dataDir()},
         .environment = {{"SDL_VIDEODRIVER", "offscreen"}}});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("/nonexistent/folder/shot.png"), std::string::npos) << result.err;
    ASSERT_FALSE(result.outLines().empty());
    EXPECT_EQ(result.outLines().back().rfind(kSummaryStart, 0), 0u);
}

} // namespace
} // namespace sf::test
