/*
 * Checks that FileReader::Read fills the text and returns an empty string on success, and on
 * failure returns a message and leaves the text unchanged. Real files, folders and devices are
 * used, with the test's own ones made in a TempFolder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "engine/core/FileReader.h"
#include "tests/engine/prefs/TempFolder.h"

namespace sf::test {
namespace {

class FileReaderTest : public ::testing::Test {
protected:
    // Creates a file and returns its path, so it can be used inside a call to Read. The stream is
    // a temporary that closes at the end of its statement, so the contents are written out before
    // the path is returned.
    std::string Write(const std::string& name, const std::string& contents) {
        const std::string path = folder / name;
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
    TempFolder folder;
};

TEST_F(FileReaderTest, ReadsARegularFileUpToAndIncludingTheCap) {
    std::string text = "before";
    EXPECT_EQ(FileReader::Read(Write("empty.json", ""), text), "");
    EXPECT_EQ(text, "");
    const std::string body(10'000, 'x');
    // The cap equals the file's size, 10,000 bytes, so the limit itself is still allowed.
    EXPECT_EQ(FileReader::Read(Write("exact.json", body), text, body.size()), "");
    EXPECT_EQ(text, body);
}

TEST_F(FileReaderTest, RefusesWhatIsNotASmallRegularFileAndLeavesTheTextAlone) {
    const std::string fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "dir");
    struct Case {
        std::string path;
        std::size_t cap;
        const char* reason;
    };
    const Case cases[] = {
        {folder / "missing.json", FileReader::kDefaultMaxBytes, "cannot open"},
        {folder / "dir", FileReader::kDefaultMaxBytes, "not a regular file"},
        {fifo, FileReader::kDefaultMaxBytes, "not a regular file"}, // must not wait for a writer
        {"/dev/zero", FileReader::kDefaultMaxBytes, "not a regular file"},
        {Write("big.json", std::string(101, 'x')), 100, "larger than the limit of 100 bytes"},
    };
    for (const Case& c : cases) {
        // Set again for each case, so that any change is caught.
        std::string text = "kept";
        const std::string error = FileReader::Read(c.path, text, c.cap);
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(text, "kept") << c.path;
    }
}

} // namespace
} // namespace sf::test
