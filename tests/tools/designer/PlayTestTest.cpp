/*
 * Tests playing a design in a separate game process. A shell script takes the game's place: it
 * notes its arguments and copies the files it finds in its content folder, which the tests read
 * once it has ended.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/engine/prefs/TempFolder.h"
#include "tools/designer/PlayTest.h"

namespace sf::designer::test {
namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Polls up to 500 times with 10 ms between, about 5 seconds, so a process that hangs fails the
// test and does not block it.
bool WaitForEnd(PlayTest& play) {
    for (int i = 0; i < 500; ++i) {
        if (!play.IsRunning()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A stand-in game that records what it was given and ends with code 7.
class PlayTestTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder / "content/LevelsData");
        std::filesystem::create_directories(folder / "content/scenes");
        std::ofstream(folder / "content/LevelsData/1.json") << "the shipped level 1";
        std::ofstream(folder / "content/weapons.json") << "weapons";
        // The script reads "$2" as the content folder, so it relies on --content-dir and its value
        // being the first two arguments.
        std::ofstream(game) << "#!/bin/sh\n"
                            << "echo \"$@\" > " << folder / "args" << "\n"
                            << "cat \"$2/LevelsData/1.json\" > " << folder / "level" << "\n"
                            << "cat \"$2/weapons.json\" > " << folder / "weapons" << "\n"
                            << "exit 7\n";
        // The script can only be started once it is executable.
        std::filesystem::permissions(game, std::filesystem::perms::owner_all);
    }
    TempFolder folder;
    // Built from folder, so it must be declared after it: members are initialised in order of
    // declaration.
    std::string game = folder / "game.sh";
};

TEST_F(PlayTestTest, TheGamePlaysTheDesignAsLevelOneOverTheShippedContentAndItsCodeComesBack) {
    PlayTest play;
    ASSERT_EQ(play.Start(game, folder / "content", "{\"designed\":true}", {"--window", "640x800"}), "");
    ASSERT_TRUE(WaitForEnd(play));
    EXPECT_EQ(play.exitCode(), 7);
    EXPECT_EQ(Contents(folder / "level"), "{\"designed\":true}");
    EXPECT_EQ(Contents(folder / "weapons"), "weapons");
    const std::string args = Contents(folder / "args");
    EXPECT_NE(args.find("--level 1 --window 640x800"), std::string::npos) << args;
    // The shipped level is left as it was, and the play-test's own folder is gone.
    EXPECT_EQ(Contents(folder / "content/LevelsData/1.json"), "the shipped level 1");
    // Cuts the folder out of the recorded arguments: 14 is the length of "--content-dir " with its
    // space, and the value ends where " --data-dir" begins.
    const std::string contentDir = args.substr(args.find("--content-dir ") + 14, args.find(" --data-dir") - 14 - args.find("--content-dir "));
    EXPECT_FALSE(std::filesystem::exists(contentDir)) << contentDir;
}

TEST_F(PlayTestTest, AGameThatCannotStartSaysSo) {
    PlayTest play;
    const std::string missing = folder / "no-such-game";
    // The error text must contain the path that could not be started.
    EXPECT_NE(play.Start(missing, folder / "content", "{}", {}).find(missing), std::string::npos);
    EXPECT_FALSE(play.IsRunning());
}

} // namespace
} // namespace sf::designer::test
