/*
 * Feeds captured game output and an exit code to BotRun::FromOutput and checks what comes back.
 * Output with a complete level line gives a played run with its figures. Without one the run is
 * neither played nor won, and why() carries the reason.
 */
#include "tools/level_report/BotRun.h"

#include <gtest/gtest.h>

namespace sf::levelreport::test {
namespace {

TEST(BotRunTest, ReadsTheLevelLineAmongTheGamesOtherLines) {
    const BotRun run =
        BotRun::FromOutput("starting at level 12\n"
                           "level: no=12 shown=12 state=Success money=345 balance=900 "
                           "offer=LuckySpin:taken,WeaponSkin:declined stickmen=17 seconds=41.3\n"
                           "autoplay: stopped, played 1 level\nrun: state=Success level=13\n",
                           0);
    // Stops here if parsing failed, as the figures below would mean nothing without a played run.
    ASSERT_TRUE(run.played()) << run.why();
    EXPECT_TRUE(run.won());
    EXPECT_EQ(run.stickmen(), 17);
    EXPECT_EQ(run.money(), 345);
    EXPECT_FLOAT_EQ(run.seconds(), 41.3f);
}

// The line says stickmen=6 with state=Fail, yet stickmen() must be 0; only the time is taken over
// as written.
TEST(BotRunTest, ALostLevelBroughtNoStickmenToTheEnd) {
    const BotRun run = BotRun::FromOutput(
        "level: no=4 shown=4 state=Fail money=0 balance=0 offer=none stickmen=6 seconds=18.5\n", 0);
    ASSERT_TRUE(run.played());
    EXPECT_FALSE(run.won());
    EXPECT_EQ(run.stickmen(), 0);
    EXPECT_FLOAT_EQ(run.seconds(), 18.5f);
}

// The bot's own stop line wins when there is one; otherwise the exit code is named, and empty
// output is reported as such even with code 139.
TEST(BotRunTest, WithoutALevelLineItSaysWhyFromTheBotsLastWordsOrTheExitCode) {
    const struct {
        const char* output;
        int exitCode;
        const char* expected;
    } cases[] = {
        {"starting at level 9\nautoplay: stopped, nothing moved on for 15.0 s; runner at z=40.0\nrun: x\n", 0,
         "autoplay: stopped, nothing moved on for 15.0 s"},
        {"starting at level 9\nAddressSanitizer: heap-use-after-free\n", 134, "exit code 134"},
        {"", 139, "no output"},
        // An older game without the two last fields is not read as a run.
        {"level: no=1 shown=1 state=Success money=10 balance=10 offer=none\n", 0, "no level line"},
    };
    for (const auto& c : cases) {
        const BotRun run = BotRun::FromOutput(c.output, c.exitCode);
        EXPECT_FALSE(run.played()) << c.output;
        EXPECT_FALSE(run.won()) << c.output;
        // A substring match leaves the wording around the expected part free.
        EXPECT_NE(run.why().find(c.expected), std::string::npos) << run.why();
    }
}

} // namespace
} // namespace sf::levelreport::test
