// `cmake --install` into a fresh prefix: the layout a Debian system expects, and the installed
// game finding its content there by itself.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/app/AppTestSupport.h"
#include "tests/app/ProgramRun.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file cannot be opened, so a missing file shows up as a failed
// comparison in the caller.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The defaults mark a file that could not be read as a PNG: no icon is 0 wide, and -1 is not a
// colour type.
struct PngHeader {
    std::uint32_t width = 0, height = 0;
    int colourType = -1;
};

// Joins four bytes, highest first: 00 00 01 00 gives 256. The caller has to make sure that at + 4
// is within the string.
std::uint32_t BigEndian(const std::string& bytes, size_t at) {
    std::uint32_t value = 0;
    // Without the cast, a byte of 0x80 or more could be sign-extended and overwrite the higher
    // bits.
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The IHDR chunk always comes first, right after the 8-byte signature.
PngHeader ReadPngHeader(const fs::path& path) {
    const std::string bytes = ReadAll(path);
    // The signature fills bytes 0 to 7, the chunk length 8 to 11 and its name 12 to 15. Width
    // starts at 16, height at 20, and the colour type is byte 25, so 26 bytes are the least that
    // can be read.
    if (bytes.size() < 26 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {};
    return {BigEndian(bytes, 16), BigEndian(bytes, 20), static_cast<unsigned char>(bytes[25])};
}

class InstallLayoutTest : public TempFolderTest {
protected:
    // Installs anew for each test. The base class goes first because the prefix lies inside its
    // folder, and a failed install stops the test before its body runs.
    void SetUp() override {
        TempFolderTest::SetUp();
        prefix = folder / "prefix";
        const ProgramResult installed =
            RunProgram({.program = SF_CMAKE_COMMAND, .args = {"--install", SF_BINARY_DIR, "--prefix", prefix.string()}});
        ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;
    }

    fs::path prefix;
};

TEST_F(InstallLayoutTest, EveryFileADesktopExpectsIsWhereItLooks) {
    const std::vector<fs::path> expected = {
        "bin/stickforge",
        "share/stickforge/content/weapons.json",
        "share/stickforge/content/LevelsData/1.json",
        "share/applications/stickforge.desktop",
        "share/man/man6/stickforge.6.gz",
        "share/doc/stickforge/copyright",
        "share/doc/stickforge/changelog.gz",
    };
    for (const fs::path& file : expected) EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    // The execute bit for others matters because the user who plays is often not the one who
    // installed.
    EXPECT_NE(fs::status(prefix / "bin/stickforge").permissions() & fs::perms::others_exec, fs::perms::none);
    EXPECT_EQ(ReadAll(prefix / "share/man/man6/stickforge.6.gz").substr(0, 2), "\x1f\x8b") << "gzip, as man expects";
}

TEST_F(InstallLayoutTest, TheDesktopEntryStartsTheInstalledProgramWithTheInstalledIcon) {
    const std::string entry = ReadAll(prefix / "share/applications/stickforge.desktop");
    // The line breaks on both sides make this match a whole line, so "Exec=stickforge --level 1"
    // would not pass.
    EXPECT_NE(entry.find("\nExec=stickforge\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=stickforge\n"), std::string::npos) << entry;
}

TEST_F(InstallLayoutTest, EachIconIsAnRgbaPictureOfItsFolderSize) {
    for (const std::uint32_t size : {16u, 22u, 24u, 32u, 48u, 64u, 128u, 256u, 512u}) {
        const std::string sizeFolder = std::to_string(size) + "x" + std::to_string(size);
        const PngHeader header = ReadPngHeader(prefix / "share/icons/hicolor" / sizeFolder / "apps/stickforge.png");
        EXPECT_EQ(header.width, size) << sizeFolder;
        EXPECT_EQ(header.height, size) << sizeFolder;
        EXPECT_EQ(header.colourType, 6) << sizeFolder << ": RGBA, so the rounded corners are see-through";
    }
}

// No --content-dir is given, so the run succeeds only if the program finds the content by itself.
TEST_F(InstallLayoutTest, TheInstalledGameFindsItsContentInThePrefixAndPlaysALevel) {
    const std::string data = (folder / "data").string();
    const ProgramResult run = RunProgram({.program = (prefix / "bin/stickforge").string(),
                                          .args = {"--headless", "--autoplay", "--level", "1", "--seed", "7",
                                                   "--data-dir", data}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // back() on an empty list is undefined, so the test has to stop here when nothing was printed.
    ASSERT_FALSE(run.outLines().empty()) << run.err;
    // The summary names the stored level, which the won level's panels have moved on.
    EXPECT_EQ(run.outLines().back().rfind("run: state=Success ", 0), 0u) << run.outLines().back();
    const std::string log = ReadAll(fs::path(data) / "stickforge.log");
    // Normalized so that the text compares equal to the logged path. The line break after it rules
    // out a longer path with the same beginning.
    const std::string content = (prefix / "share/stickforge/content").lexically_normal().string();
    EXPECT_NE(log.find("content: " + content + "\n"), std::string::npos) << log;
}

} // namespace
} // namespace sf::test
