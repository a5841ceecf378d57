/*
 * Starts real child processes through /bin/sh and /bin/echo and checks what comes back: output,
 * exit code and timeout state. The later tests run several commands through ParallelRuns, which
 * returns one ChildResult per command. The scripts need a POSIX system with sh, echo, sleep, yes
 * and head.
 */
#include "tools/level_report/ChildProcess.h"

#include "tools/level_report/ParallelRuns.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace sf::levelreport::test {
namespace {

ChildResult Shell(const std::string& script, std::vector<std::string> environment = {},
                  double timeout = 30.0) {
    return ChildProcess::Run({"/bin/sh", "-c", script}, environment, timeout);
}

TEST(ChildProcessTest, CollectsBothStreamsInOrderAndTheExitCode) {
    // The middle line goes to stderr, so the expected text holds only if both streams end up in
    // one buffer in the order written.
    const ChildResult r = Shell("echo first; echo second >&2; echo third; exit 3");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.output, "first\nsecond\nthird\n");
}

TEST(ChildProcessTest, TheGivenVariablesReplaceThisProcesssOwnAndTheRestPassOn) {
    setenv("SF_REPORT_KEPT", "kept", 1);
    setenv("SF_REPORT_SET", "mine", 1);
    // The single quotes belong to neither shell nor test: the child's shell expands both names,
    // one from the given list and one from the inherited environment.
    const ChildResult r = Shell("echo \"$SF_REPORT_SET $SF_REPORT_KEPT\"", {"SF_REPORT_SET=theirs"});
    EXPECT_EQ(r.output, "theirs kept\n");
    unsetenv("SF_REPORT_KEPT");
    unsetenv("SF_REPORT_SET");
}

TEST(ChildProcessTest, ArgumentsReachTheProgramAsTheyAreWithNoShellBetween) {
    const ChildResult r = ChildProcess::Run({"/bin/echo", "a; echo b", "$HOME"}, {}, 30.0);
    EXPECT_EQ(r.output, "a; echo b $HOME\n");
}

TEST(ChildProcessTest, AChildThatOutlivesItsTimeIsKilled) {
    // With exec, sleep takes over the shell's process, so the kill hits the sleeper itself and no
    // grandchild keeps the output open for 30 s.
    const ChildResult r = Shell("echo started; exec sleep 30", {}, 0.5);
    EXPECT_TRUE(r.timedOut);
    // Death by signal is reported as a shell does, 128 plus the signal number; 9 is SIGKILL.
    EXPECT_EQ(r.exitCode, 128 + 9);
    EXPECT_EQ(r.output, "started\n");
}

TEST(ChildProcessTest, AProgramThatCannotStartSaysSo) {
    const ChildResult r = ChildProcess::Run({"/nonexistent/stickforge"}, {}, 30.0);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("/nonexistent/stickforge"), std::string::npos) << r.output;
}

TEST(ChildProcessTest, OnlyTheLastOfAFloodOfOutputIsKept) {
    // The script writes 3000000 + 1 + 8 = 3000009 bytes, so kMaxOutput must stay below that for
    // the size check to hold.
    const ChildResult r = Shell("yes line | head -c 3000000; echo; echo the end");
    EXPECT_EQ(r.output.size(), ChildProcess::kMaxOutput);
    EXPECT_TRUE(r.output.ends_with("the end\n"));
}

TEST(ParallelRunsTest, ResultsComeInTheOrderOfTheCommandsHoweverTheyFinish) {
    std::vector<ChildCommand> commands;
    // Command 0 sleeps 0.6 s and command 5 only 0.1 s, so commands started together end in reverse
    // order.
    for (int i = 0; i < 6; ++i)
        commands.push_back(
            {{"/bin/sh", "-c", "sleep 0." + std::to_string(6 - i) + "; echo " + std::to_string(i)}, {}, {}});
    size_t calls = 0, lastDone = 0;
    const std::vector<ChildResult> results =
        ParallelRuns::Run(commands, 3, 30.0, [&](size_t done, size_t total) {
            ++calls;
            lastDone = done;
            EXPECT_EQ(total, 6u);
        });
    ASSERT_EQ(results.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(results[static_cast<size_t>(i)].output, std::to_string(i) + "\n");
    EXPECT_EQ(calls, 6u);
    EXPECT_EQ(lastDone, 6u);
}

TEST(ParallelRunsTest, EachRunHasItsFolderWhileItRunsAndNotAfter) {
    const std::string folder = ::testing::TempDir() + "/parallel-runs-folder";
    // After sh -c and its script, the next argument becomes $0, which is how the folder's path
    // reaches the test command.
    const std::vector<ChildResult> results =
        ParallelRuns::Run({{{"/bin/sh", "-c", "test -d \"$0\" && echo there", folder}, {}, folder}}, 1, 30.0);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].output, "there\n");
    EXPECT_FALSE(std::filesystem::exists(folder));
}

} // namespace
} // namespace sf::levelreport::test
