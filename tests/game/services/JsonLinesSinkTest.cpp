/*
 * Runs the JSON-lines sink against real files in a temporary folder and then reads the bytes back.
 * The fixture gives each test its own folder and path, and helpers that return a file as lines or
 * as raw text. One parameterised test starts from files with a torn or whole ending and checks
 * what is kept. Two more check moving a full file aside and leaving a small one alone. The sink
 * lives in an inner block, so it is destroyed before the final reads and before TearDown deletes
 * the folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/JsonDocument.h"
#include "game/services/JsonLinesSink.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

namespace fs = std::filesystem;

class JsonLinesSinkTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A parameterised test's name contains a slash, as in
        // "ATornLastLineIsCutBeforeTheNextRecord/NoFile". Left in, it would make a nested folder,
        // so it becomes an underscore.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        folder = fs::path(::testing::TempDir()) / ("jsonl_" + name);
        // A run that was aborted may have left this folder behind. Old lines would upset the line
        // counts below, so it is emptied before use.
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "analytics.jsonl").string();
    }
    void TearDown() override {
        fs::remove_all(folder);
        GameTest::TearDown();
    }

    // getline drops the newline and also returns a last line that has none, so a torn tail looks
    // like a normal entry here. Use Text() where the final newline or the exact bytes matter.
    static std::vector<std::string> Lines(const std::string& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static std::string Text(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Checks the final newline on the raw text first, because Lines() cannot show that it is
    // absent. An empty or unreadable file passes, so callers also check line counts or contents.
    // The ASSERT leaves just this helper, not the calling test.
    static void ExpectValidJsonLines(const std::string& file) {
        const std::string text = Text(file);
        ASSERT_TRUE(text.empty() || text.back() == '\n') << file;
        for (const std::string& line : Lines(file)) {
            JsonDocument document;
            EXPECT_TRUE(document.Parse(line)) << file << ": " << line;
        }
    }
    static ServiceRecord Record(int i) { return {"event", "e" + std::to_string(i), 1, Params::New().Set("i", i), 0}; }

    fs::path folder;
    std::string path;
};

struct TornCase {
    const char* label;
    std::string before;     // the file as an earlier run left it
    size_t linesKeptBefore; // its whole lines that must survive
};

class JsonLinesSinkMendTest : public JsonLinesSinkTest, public ::testing::WithParamInterface<TornCase> {};

TEST_P(JsonLinesSinkMendTest, ATornLastLineIsCutBeforeTheNextRecord) {
    const TornCase& c = GetParam();
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the sink opens it. An empty text still creates a file, of zero bytes.
    std::ofstream(path, std::ios::binary) << c.before;
    {
        JsonLinesSink sink(path);
        sink.Write(Record(1));
        sink.Write(Record(2));
        sink.Flush();
    }
    ExpectValidJsonLines(path);
    const std::vector<std::string> lines = Lines(path);
    // Each case adds two records to the whole lines that were kept: "TornAfterWholeLines" keeps 2
    // and must end with 4. It is an ASSERT because the checks below index into the lines.
    ASSERT_EQ(lines.size(), c.linesKeptBefore + 2);
    size_t keptBytes = 0;
    // Finds where the kept lines end by stepping past one newline per line. kWhole is 30 bytes
    // with its newline, so two kept lines give 30 and then 60. The comparison that follows is byte
    // for byte, which also covers the newlines.
    for (size_t i = 0; i < c.linesKeptBefore; ++i) keptBytes = c.before.find('\n', keptBytes) + 1;
    EXPECT_EQ(Text(path).substr(0, keptBytes), c.before.substr(0, keptBytes));
    EXPECT_NE(lines[c.linesKeptBefore].find("\"name\":\"e1\""), std::string::npos);
    EXPECT_NE(lines.back().find("\"name\":\"e2\""), std::string::npos);
}

const std::string kWhole = R"({"kind":"event","name":"old"})"
                           "\n";
// Has no newline, so its whole length of more than 10,000 bytes must be cut back to the end of the
// line before it.
const std::string kLongTorn = "{\"kind\":\"event\",\"name\":\"" + std::string(10000, 'x');

INSTANTIATE_TEST_SUITE_P(Files, JsonLinesSinkMendTest,
                         ::testing::Values(TornCase{"NoFile", "", 0}, TornCase{"Whole", kWhole, 1},
                                           TornCase{"TornAfterWholeLines", kWhole + kWhole + R"({"kind":"ev)", 2},
                                           TornCase{"OnlyATornLine", R"({"kind":"event","na)", 0},
                                           // The cut must look back further than one read chunk.
                                           TornCase{"TornLineLongerThanAChunk", kWhole + kLongTorn, 1}),
                         [](const auto& tested) { return std::string(tested.param.label); });

// Forty small records go into a file limited to 1000 bytes, so it has to be moved aside on the
// way. Both files must respect the limit and hold whole lines, and the numbering must run on from
// the older file into the current one.
TEST_F(JsonLinesSinkTest, AFullFileMovesAsideAndNoRecordIsLost) {
    const std::uintmax_t maxBytes = 1000;
    {
        JsonLinesSink sink(path, maxBytes);
        for (int i = 0; i < 40; ++i) {
            sink.Write(Record(i));
            sink.Flush(); // one record per append, as a slow game would send them
        }
    }
    const std::string older = path + ".1";
    ASSERT_TRUE(fs::exists(older));
    EXPECT_LE(fs::file_size(path), maxBytes);
    EXPECT_LE(fs::file_size(older), maxBytes);
    ExpectValidJsonLines(path);
    ExpectValidJsonLines(older);
    // The newest records are the last lines of the current file, in order.
    const std::vector<std::string> lines = Lines(path);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("\"name\":\"e39\""), std::string::npos);
    const std::vector<std::string> olderLines = Lines(older);
    ASSERT_FALSE(olderLines.empty());
    const std::string firstCurrent = lines.front();
    const std::string lastOlder = olderLines.back();
    const std::string nameKey = "\"name\":\"e";
    // stoi stops at the quote after the digits. If the older file ends with "e27", this gives 27
    // and the current file must begin with "e28". The closing quote in the search text keeps "e2"
    // from matching "e28".
    const int lastOlderIndex = std::stoi(lastOlder.substr(lastOlder.find(nameKey) + nameKey.size()));
    EXPECT_NE(firstCurrent.find("\"name\":\"e" + std::to_string(lastOlderIndex + 1) + "\""), std::string::npos);
}

TEST_F(JsonLinesSinkTest, AFileUnderTheLimitIsNotRotated) {
    {
        JsonLinesSink sink(path, 100000);
        // Without a Flush, the 40 lines counted below must have been written by the time the
        // sink's destructor returns.
        for (int i = 0; i < 40; ++i) sink.Write(Record(i));
    }
    EXPECT_FALSE(fs::exists(path + ".1"));
    EXPECT_EQ(Lines(path).size(), 40u);
}

} // namespace
} // namespace sf::game::test
