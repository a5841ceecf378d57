/*
 * Hands argument lists to the parser and checks what comes back: either filled-in options, or exit
 * code 2 with a one-line message. A table of bad lists drives one parameterized test that compares
 * the whole message, so the wording of each error is fixed here word for word. The remaining tests
 * cover good input: defaults, both ways of writing a value, edge values, repeated flags and flags
 * that work together. No test shares state with another, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace sf::test {
namespace {

// Takes the arguments without the program name, so the first element is already a flag. The
// elements are views, and the text behind them must outlive the call.
CommandLineResult Parse(const std::vector<std::string_view>& args) { return CommandLine::Parse(args); }

// One refused command line and the exact text the parser must answer with.
struct BadCase {
    // Views of string literals, which live for the whole program, so the static table below can
    // hold them without owning any text.
    std::vector<std::string_view> args;
    const char* message;
};

// Rows differ in small ways that each settle a rule. "--level -2" is refused as a bad number, not
// as a flag, so only a value starting with two dashes counts as a flag in the value's place.
// "--level" alone lacks a value, while "--level=" has an empty one and gets the number message.
// The seed 18446744073709551616 is 2^64, one more than 64 unsigned bits can hold. "--headless=yes"
// and "--help=" are both refused because a switch takes no value, not even an empty one.
const BadCase kBadCases[] = {
    {{"--bogus"}, "stickforge: unknown flag \"--bogus\" (see --help)"},
    {{"--bogus=3"}, "stickforge: unknown flag \"--bogus\" (see --help)"},
    {{"-h"}, "stickforge: unknown flag \"-h\" (see --help)"},
    {{"--Level", "3"}, "stickforge: unknown flag \"--Level\" (see --help)"},
    {{"level"}, "stickforge: unexpected argument \"level\" (see --help)"},
    {{"--level", "3", "extra"}, "stickforge: unexpected argument \"extra\" (see --help)"},
    {{"--level"}, "stickforge: --level needs a value"},
    {{"--level", "abc"}, "stickforge: --level needs a whole number of at least 1, got \"abc\""},
    {{"--level", "0"}, "stickforge: --level needs a whole number of at least 1, got \"0\""},
    {{"--level", "-2"}, "stickforge: --level needs a whole number of at least 1, got \"-2\""},
    {{"--level", "2.5"}, "stickforge: --level needs a whole number of at least 1, got \"2.5\""},
    {{"--level", "+3"}, "stickforge: --level needs a whole number of at least 1, got \"+3\""},
    {{"--level", " 3"}, "stickforge: --level needs a whole number of at least 1, got \" 3\""},
    {{"--level", ""}, "stickforge: --level needs a whole number of at least 1, got \"\""},
    {{"--level="}, "stickforge: --level needs a whole number of at least 1, got \"\""},
    {{"--level", "99999999999"},
     "stickforge: --level needs a whole number of at least 1, got \"99999999999\""},
    {{"--frames", "-1"}, "stickforge: --frames needs a whole number of at least 1, got \"-1\""},
    {{"--frames", "0"}, "stickforge: --frames needs a whole number of at least 1, got \"0\""},
    {{"--frames", "1e3"}, "stickforge: --frames needs a whole number of at least 1, got \"1e3\""},
    {{"--frames"}, "stickforge: --frames needs a value"},
    {{"--data-dir", "--headless"}, "stickforge: --data-dir needs a value, got the flag \"--headless\""},
    {{"--data-dir=--headless"}, "stickforge: --data-dir needs a value, got the flag \"--headless\""},
    {{"--level", "--frames", "3"}, "stickforge: --level needs a value, got the flag \"--frames\""},
    {{"--seed", "-1"}, "stickforge: --seed needs a whole number from 0 to 18446744073709551615, got \"-1\""},
    {{"--seed", "18446744073709551616"},
     "stickforge: --seed needs a whole number from 0 to 18446744073709551615, got \"18446744073709551616\""},
    {{"--seed", "seven"},
     "stickforge: --seed needs a whole number from 0 to 18446744073709551615, got \"seven\""},
    {{"--fixed-dt", "0"}, "stickforge: --fixed-dt needs seconds above 0 and at most 1/3, got \"0\""},
    {{"--fixed-dt", "-0.01"}, "stickforge: --fixed-dt needs seconds above 0 and at most 1/3, got \"-0.01\""},
    {{"--fixed-dt", "0.5"}, "stickforge: --fixed-dt needs seconds above 0 and at most 1/3, got \"0.5\""},
    {{"--fixed-dt", "nan"}, "stickforge: --fixed-dt needs seconds above 0 and at most 1/3, got \"nan\""},
    {{"--fixed-dt", "inf"}, "stickforge: --fixed-dt needs seconds above 0 and at most 1/3, got \"inf\""},
    {{"--fixed-dt", "fast"}, "stickforge: --fixed-dt needs seconds above 0 and at most 1/3, got \"fast\""},
    {{"--window", "0x5"}, "stickforge: --window needs WIDTHxHEIGHT, both at least 1, got \"0x5\""},
    {{"--window", "5x0"}, "stickforge: --window needs WIDTHxHEIGHT, both at least 1, got \"5x0\""},
    {{"--window", "540"}, "stickforge: --window needs WIDTHxHEIGHT, both at least 1, got \"540\""},
    {{"--window", "540x"}, "stickforge: --window needs WIDTHxHEIGHT, both at least 1, got \"540x\""},
    {{"--window", "x960"}, "stickforge: --window needs WIDTHxHEIGHT, both at least 1, got \"x960\""},
    {{"--window", "540X960"}, "stickforge: --window needs WIDTHxHEIGHT, both at least 1, got \"540X960\""},
    {{"--window", "-540x960"}, "stickforge: --window needs WIDTHxHEIGHT, both at least 1, got \"-540x960\""},
    {{"--window", "5x6x7"}, "stickforge: --window needs WIDTHxHEIGHT, both at least 1, got \"5x6x7\""},
    {{"--data-dir", ""}, "stickforge: --data-dir needs a folder, got \"\""},
    {{"--content-dir="}, "stickforge: --content-dir needs a folder, got \"\""},
    {{"--remote-config", ""}, "stickforge: --remote-config needs a file, got \"\""},
    {{"--screenshot", ""}, "stickforge: --screenshot needs a file name, got \"\""},
    {{"--record-audio", ""}, "stickforge: --record-audio needs a file name, got \"\""},
    {{"--headless=yes"}, "stickforge: --headless takes no value, got \"--headless=yes\""},
    {{"--help="}, "stickforge: --help takes no value, got \"--help=\""},
    {{"--autoplay=yes"}, "stickforge: --autoplay takes no value, got \"--autoplay=yes\""},
    {{"--showcase"}, "stickforge: unknown flag \"--showcase\" (see --help)"}, // the engine showcase is a tool of its own
    {{"--play-levels", "3"}, "stickforge: --play-levels is for the bot; it needs --autoplay"},
    {{"--bot-skill", "player"}, "stickforge: --bot-skill is for the bot; it needs --autoplay"},
    {{"--autoplay", "--bot-skill", "perfect"}, "stickforge: --bot-skill needs careful or player, got \"perfect\""},
    {{"--autoplay", "--bot-skill", "Player"}, "stickforge: --bot-skill needs careful or player, got \"Player\""},
    {{"--autoplay", "--bot-skill"}, "stickforge: --bot-skill needs a value"},
    {{"--demo", "sideways"}, "stickforge: --demo needs top-down or rotational, got \"sideways\""},
    {{"--demo", "Top-Down"}, "stickforge: --demo needs top-down or rotational, got \"Top-Down\""},
    {{"--demo"}, "stickforge: --demo needs a value"},
    {{"--demo", "rotational", "--autoplay"},
     "stickforge: --demo is a scene of its own; it takes no --autoplay, --level, --bonus-level or --creative"},
    {{"--level", "2", "--demo=top-down"},
     "stickforge: --demo is a scene of its own; it takes no --autoplay, --level, --bonus-level or --creative"},
    {{"--demo", "top-down", "--creative"},
     "stickforge: --demo is a scene of its own; it takes no --autoplay, --level, --bonus-level or --creative"},
    {{"--creative", "--autoplay"}, "stickforge: --creative is worked with the mouse; it takes no --autoplay"},
    {{"--creative=1"}, "stickforge: --creative takes no value, got \"--creative=1\""},
    {{"--bonus-level", "1", "--demo", "top-down"},
     "stickforge: --demo is a scene of its own; it takes no --autoplay, --level, --bonus-level or --creative"},
    {{"--autoplay", "--play-levels", "0"}, "stickforge: --play-levels needs a whole number of at least 1, got \"0\""},
    {{"--bonus-level", "0"}, "stickforge: --bonus-level needs a whole number of at least 1, got \"0\""},
    {{"--bonus-level", "two"}, "stickforge: --bonus-level needs a whole number of at least 1, got \"two\""},
    {{"--screenshot", "a.png", "--frames", "3", "--headless"},
     "stickforge: --screenshot needs a window; it cannot be used with --headless"},
    {{"--screenshot", "a.png"}, "stickforge: --screenshot needs --frames, to know which frame is the last"},
    // The first problem is the one reported, even when --help comes too.
    {{"--frames", "x", "--level", "y"}, "stickforge: --frames needs a whole number of at least 1, got \"x\""},
    {{"--help", "--bogus"}, "stickforge: unknown flag \"--bogus\" (see --help)"},
};

// Adds nothing to the gtest base; the type exists so that TEST_P has a suite whose parameter is a
// BadCase.
class BadCommandLines : public testing::TestWithParam<BadCase> {};

// Runs once for each row. The checks are EXPECT rather than ASSERT, so a failing row shows its
// exit code and its message together.
TEST_P(BadCommandLines, GiveOneLineNamingTheProblemAndExitCode2) {
    const CommandLineResult result = Parse(GetParam().args);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.message, GetParam().message);
    // Stands apart from the comparison above so that a row whose expected text itself had a line
    // break would still fail. Each error has to stay on one line.
    EXPECT_EQ(result.message.find('\n'), std::string::npos);
}

// Rows become separate tests numbered from 0 in table order. Inserting a row in the middle shifts
// the numbers after it, which matters to a filter that picks a case by number.
INSTANTIATE_TEST_SUITE_P(App, BadCommandLines, testing::ValuesIn(kBadCases));

// An empty list is good input, not an error, and leaves every option checked below at its default.
TEST(CommandLineTest, NoFlagsIsAWindowedRunWithTheDefaults) {
    const CommandLineResult result = Parse({});
    ASSERT_TRUE(result.ok());
    const AppOptions& o = result.options;
    EXPECT_FALSE(o.headless);
    // This and the next three read as false when their flag was not given, which lets the program
    // tell "not asked for" from a chosen value.
    EXPECT_FALSE(o.frames);
    EXPECT_FALSE(o.fixedDeltaTime);
    EXPECT_FALSE(o.seed);
    EXPECT_FALSE(o.level);
    // A portrait window, 540 wide and 960 high. The showcase tests expect pictures of the same
    // size.
    EXPECT_EQ(o.windowWidth, 540);
    EXPECT_EQ(o.windowHeight, 960);
    // An empty string stands for a path that was not given. The two meanings cannot mix, because
    // the table above refuses an empty value for each of these five flags.
    EXPECT_TRUE(o.dataDir.empty() && o.contentDir.empty() && o.remoteConfigPath.empty() &&
                o.screenshotPath.empty() && o.recordAudioPath.empty());
    EXPECT_FALSE(o.autoplay || o.creative || o.help);
    EXPECT_TRUE(o.demo.empty());
}

// Demo names are matched exactly, in lower case: "Top-Down" is among the refused rows. The name
// comes back in the options unchanged. --frames is there to show that a demo accepts it, unlike
// --level or --autoplay.
TEST(CommandLineTest, EachControllerDemoByName) {
    for (const std::string_view name : {"top-down", "rotational"}) {
        const std::vector<std::string_view> args{"--demo", name, "--frames", "30"};
        const CommandLineResult result = Parse(args);
        ASSERT_TRUE(result.ok()) << result.message;
        EXPECT_EQ(result.options.demo, name);
    }
}

// Runs the same flags twice, first as two arguments ("--level", "12") and then as one
// ("--level=12"), and expects equal options. --headless, --demo and --creative stay out because
// they clash with flags used here: the first with --screenshot, the other two with --autoplay.
TEST(CommandLineTest, EveryFlagInBothForms) {
    for (const bool withEquals : {false, true}) {
        // Keeps the built strings alive until the checks are done, since the parser is given only
        // views of them.
        std::vector<std::string> owned;
        // Appends one flag and its value in the form of the current round: two elements when
        // withEquals is false, one joined element when it is true.
        const auto add = [&](std::string flag, std::string value) {
            if (withEquals)
                owned.push_back(flag + "=" + value);
            else {
                owned.push_back(std::move(flag));
                owned.push_back(std::move(value));
            }
        };
        add("--level", "12");
        // More than 32 bits can hold (4294967295 at most), so the frame count has to be kept in a
        // wider type.
        add("--frames", "9000000000");
        add("--fixed-dt", "0.02");
        // The largest seed, 2^64 - 1. One more is refused in the table above.
        add("--seed", "18446744073709551615");
        add("--screenshot", "out/last.png");
        add("--window", "720x1280");
        add("--data-dir", "/tmp/data");
        add("--content-dir", "../content");
        add("--remote-config", "rc.json");
        add("--play-levels", "12");
        add("--bonus-level", "4");
        add("--record-audio", "out/run.wav");
        add("--bot-skill", "careful");
        // --play-levels and --bot-skill need --autoplay, yet it comes after them here. The parser
        // therefore has to judge such pairs once it has read the whole line, not flag by flag.
        // --help is last and does not keep the other options from being filled in.
        owned.insert(owned.end(), {"--autoplay", "--help"});
        // The views are made only after the last string is in place. A growing vector moves its
        // strings, and a short string carries its text inside itself, so a view taken earlier
        // could be left dangling.
        const std::vector<std::string_view> args(owned.begin(), owned.end());
        const CommandLineResult result = Parse(args);
        ASSERT_TRUE(result.ok()) << result.message;
        const AppOptions& o = result.options;
        EXPECT_EQ(o.level, 12);
        EXPECT_EQ(o.frames, 9000000000LL);
        // Compared exactly, not nearly: the text "0.02" has to give the same float as the literal
        // 0.02f.
        EXPECT_EQ(o.fixedDeltaTime, 0.02f);
        EXPECT_EQ(o.seed, 18446744073709551615ULL);
        EXPECT_EQ(o.screenshotPath, "out/last.png");
        EXPECT_EQ(o.windowWidth, 720);
        EXPECT_EQ(o.windowHeight, 1280);
        EXPECT_EQ(o.dataDir, "/tmp/data");
        EXPECT_EQ(o.contentDir, "../content");
        EXPECT_EQ(o.remoteConfigPath, "rc.json");
        EXPECT_EQ(o.playLevels, 12);
        EXPECT_EQ(o.bonusLevel, 4);
        EXPECT_EQ(o.recordAudioPath, "out/run.wav");
        EXPECT_EQ(o.botSkill, "careful") << "given, it holds over --play-levels' default";
        EXPECT_TRUE(o.autoplay && o.help);
        EXPECT_FALSE(o.headless);
    }
}

// A run of levels is played like a person would, one level as carefully as the bot can.
TEST(CommandLineTest, TheBotSkillDefaultsByWhatTheRunPlays) {
    // A command line and the bot skill it should end up with.
    struct Case {
        std::vector<std::string_view> args;
        const char* skill;
    };
    // --play-levels makes the default "player", and any other autoplay run gets "careful". A given
    // --bot-skill wins over both, as the fourth and fifth rows show in each direction. Without
    // --autoplay the skill stays empty, since no bot plays.
    const Case cases[] = {
        {{"--autoplay", "--play-levels", "12"}, "player"},
        {{"--autoplay", "--level", "5"}, "careful"},
        {{"--autoplay"}, "careful"},
        {{"--autoplay", "--level", "5", "--bot-skill", "player"}, "player"},
        {{"--autoplay", "--play-levels", "3", "--bot-skill=careful"}, "careful"},
        {{"--level", "5"}, ""},
    };
    for (const Case& c : cases) {
        const CommandLineResult result = Parse(c.args);
        ASSERT_TRUE(result.ok()) << result.message;
        // Several rows have the same skill, so the failure text tells them apart by length and
        // last argument. back() needs a list that is not empty, which holds for each row.
        EXPECT_EQ(result.options.botSkill, c.skill) << c.args.size() << " args, ending " << c.args.back();
    }
}

// Values right at the border of what is accepted: one frame, level 1, a 1x1 window and seed 0. The
// step 0.3333 is just under the limit of 1/3, where 0.5 is refused. The folder contains two dashes
// but does not start with them, so it is taken as a value.
TEST(CommandLineTest, EdgeValuesThatAreGood) {
    const CommandLineResult result =
        Parse({"--headless", "--frames", "1", "--fixed-dt", "0.3333", "--seed", "0", "--level", "1",
               "--window", "1x1", "--data-dir", "./--odd-but-a-folder"});
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_TRUE(result.options.headless);
    EXPECT_EQ(result.options.frames, 1);
    EXPECT_EQ(result.options.seed, 0u);
    EXPECT_EQ(result.options.windowWidth, 1);
    EXPECT_EQ(result.options.dataDir, "./--odd-but-a-folder")
        << "a value flag takes the next argument as it is, once it is not a flag";
}

// The two forms are mixed on purpose: "--level 3" and then "--level=7" set the same option, so the
// result is 7 and no error is raised for the repeat.
TEST(CommandLineTest, ARepeatedFlagKeepsTheLastValue) {
    const CommandLineResult result = Parse({"--level", "3", "--level=7"});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.options.level, 7);
}

// Creative mode refuses --autoplay but, unlike a demo, accepts a level. --frames is needed because
// a screenshot is refused without it.
TEST(CommandLineTest, CreativeModeWithALevelAndAScreenshot) {
    const CommandLineResult result = Parse({"--creative", "--level", "4", "--screenshot", "a.png", "--frames", "90"});
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_TRUE(result.options.creative);
}

// The good counterpart of two refused rows: the same screenshot fails once --headless is added or
// --frames is left out.
TEST(CommandLineTest, ScreenshotWithFramesInAWindowIsGood) {
    EXPECT_TRUE(Parse({"--screenshot", "a.png", "--frames", "3"}).ok());
}

// Looks for each listed name anywhere in the text, so the layout and order of the help can change
// freely. A miss prints the flag concerned.
TEST(CommandLineTest, UsageNamesEveryFlag) {
    const std::string usage = CommandLine::Usage();
    for (const char* flag :
         {"--level", "--data-dir", "--content-dir", "--remote-config", "--headless", "--autoplay",
          "--frames", "--fixed-dt", "--seed", "--screenshot", "--window", "--help", "--play-levels", "--bot-skill"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    // The usage also explains exit codes. This wording is matched literally, so rephrasing that
    // line means changing it here too.
    EXPECT_NE(usage.find("3 the level could not be loaded"), std::string::npos) << usage;
}

} // namespace
} // namespace sf::test
