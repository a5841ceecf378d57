/*
 * Checks that FileWriter::Write replaces a file as a whole, and that a failed write reports an
 * error and leaves what was there alone. The results are read back from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/FileWriter.h"
#include "tests/engine/prefs/TempFolder.h"

namespace sf::test {
namespace {

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FileWriterTest, WritesAndReplacesWholeFilesLeavingNoTemporaryBehind) {
    TempFolder folder;
    const std::string path = folder / "level.json";
    EXPECT_EQ(FileWriter::Write(path, "first, longer text"), "");
    // Shorter than the first text, so any tail left over from it would show up.
    EXPECT_EQ(FileWriter::Write(path, "second"), "");
    EXPECT_EQ(Contents(path), "second");
    // Counts the folder's entries: only level.json may remain.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(FileWriterTest, AFailedWriteSaysWhereAndKeepsWhatWasThere) {
    TempFolder folder;
    const std::string missingFolder = folder / "no-such-folder/level.json";
    EXPECT_NE(FileWriter::Write(missingFolder, "text").find(missingFolder), std::string::npos);
    // A folder in the way cannot be replaced by a file: it stays, with its contents.
    const std::string blocked = folder / "blocked";
    std::filesystem::create_directory(blocked);
    std::ofstream(blocked + "/inside.txt") << "kept";
    EXPECT_NE(FileWriter::Write(blocked, "text"), "");
    EXPECT_EQ(Contents(blocked + "/inside.txt"), "kept");
    EXPECT_FALSE(std::filesystem::exists(blocked + ".writing"));
}

} // namespace
} // namespace sf::test
