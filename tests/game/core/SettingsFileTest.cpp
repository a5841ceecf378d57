/*
 * Loads a small settings struct from a JSON file in the scenes directory of a data folder, and
 * checks both the values that come back and the lines that are logged. A table of file contents
 * drives the first test, one fresh folder per row, while the second test passes an empty folder
 * name. LogLines has to exist before the load, because the checks read the lines it has gathered
 * by then.
 */
#include "game/core/SettingsFile.h"

#include "tests/game/LogLines.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sf::game::test {
namespace {

struct Tuning {
    float speed = 2.0f;
    int lanes = 3;
    void Fields(JsonFields& f) {
        f.Field("speed", speed);
        f.Field("lanes", lanes);
    }
};

struct FileCase {
    const char* what;
    const char* text; // null: no file
    float speed;
    int lanes;
    bool logsALine;
};

TEST(SettingsFileTest, AFileReadsOverTheBuiltInValuesAndAnUnreadableOneKeepsThemWithOneLine) {
    // In the last row lanes is valid and comes first, yet 3 is expected and not 1: one bad key
    // discards the whole file.
    const FileCase cases[] = {
        {"no file", nullptr, 2.0f, 3, false},
        {"every key", R"({"speed": 5.5, "lanes": 4})", 5.5f, 4, false},
        {"some keys", R"({"lanes": 1})", 2.0f, 1, false},
        {"not JSON", R"({"speed": )", 2.0f, 3, true},
        {"a wrong type keeps every value", R"({"lanes": 1, "speed": "fast"})", 2.0f, 3, true},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The row's index names its folder, and clearing it first keeps a file left by an earlier
        // run out of the "no file" row.
        const std::string folder = ::testing::TempDir() + "/settings_file_" + std::to_string(&c - cases);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder + "/scenes");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load opens the file.
        if (c.text) std::ofstream(folder + "/scenes/tuning.json") << c.text;
        const LogLines log;
        const Tuning read = SettingsFile::Load<Tuning>(folder, "tuning.json", "tuning");
        EXPECT_EQ(read.speed, c.speed);
        EXPECT_EQ(read.lanes, c.lanes);
        if (!c.logsALine) {
            EXPECT_EQ(log.lines, std::vector<std::string>{});
            continue;
        }
        // Stops the test here on a wrong count, since the next check indexes the first line.
        ASSERT_EQ(log.lines.size(), 1u);
        // Searching backwards from position 0 matches only at the start, so the line may end with
        // any detail.
        EXPECT_EQ(
            log.lines[0].rfind("tuning not read, built-in values used: " + folder + "/scenes/tuning.json", 0),
            0u)
            << log.lines[0];
    }
}

TEST(SettingsFileTest, WithoutADataFolderNothingIsLookedFor) {
    const LogLines log;
    EXPECT_EQ(SettingsFile::Load<Tuning>("", "tuning.json", "tuning").lanes, 3);
    EXPECT_FALSE(SettingsFile::LoadFlat("", "tuning.json", "tuning"));
    EXPECT_EQ(log.lines, std::vector<std::string>{});
}

} // namespace
} // namespace sf::game::test
