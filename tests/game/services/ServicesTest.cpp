/*
 * Checks the service layer from parameter lists through to recorded events, written lines,
 * settings and attribution. The analytics and attribution tests make static calls and then look at
 * the records the fixture's sinks collected. The sink and settings tests go through files in the
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "game/services/JsonLinesSink.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

using ServicesTest = GameTest;

TEST_F(ServicesTest, ParamsChainAndKeepTheirOrder) {
    // Setting "b" a second time changes its value in place, so the order stays b, a, c with b now
    // 3. The int arguments are stored as 64-bit integers, and std::get throws if another type is
    // asked for.
    const Params p = Params::New().Set("b", 1).Set("a", 2.5).Set("c", "text").Set("b", 3);
    ASSERT_EQ(p.entries().size(), 3u);
    EXPECT_EQ(p.entries()[0].key, "b");
    EXPECT_EQ(std::get<std::int64_t>(p.entries()[0].value), 3);
    EXPECT_EQ(std::get<double>(p.entries()[1].value), 2.5);
    EXPECT_EQ(std::get<std::string>(*p.Find("c")), "text");
    EXPECT_EQ(p.Find("missing"), nullptr);
}

TEST_F(ServicesTest, PelmoraCallsBecomeRecords) {
    Pelmora::Event("rw_watched", 7, Params::New().Set("total_rw_count", 3));
    Pelmora::LevelStarted(7);
    Pelmora::Transaction("money", 7, -250, 1000, "stickman_incremental");
    ASSERT_EQ(analytics->records.size(), 3u);
    EXPECT_EQ(analytics->records[0].kind, "event");
    EXPECT_EQ(analytics->records[0].name, "rw_watched");
    EXPECT_EQ(analytics->records[1].kind, "level_started");
    const Params& t = analytics->records[2].params;
    // The amount keeps its sign, so spending 250 is recorded as -250.
    EXPECT_EQ(std::get<std::int64_t>(*t.Find("amount")), -250);
    EXPECT_EQ(std::get<std::string>(*t.Find("source")), "stickman_incremental");
}

TEST_F(ServicesTest, JsonLinesArriveInOrderAfterAFlush) {
    const std::string path = ::testing::TempDir() + "/analytics_test.jsonl";
    // A file left by an earlier run would put old lines before "e0", and the numbering check below
    // would fail.
    std::remove(path.c_str());
    {
        JsonLinesSink sink(path);
        for (int i = 0; i < 50; ++i) sink.Write({"event", "e" + std::to_string(i), i, Params::New().Set("i", i), 1.5});
        sink.Flush();
        // The file is read while the sink is still alive, so Flush alone must have brought the 50
        // lines to disk; the destructor has not run yet.
        std::ifstream file(path);
        std::string line;
        int count = 0;
        while (std::getline(file, line)) {
            EXPECT_NE(line.find("\"name\":\"e" + std::to_string(count) + "\""), std::string::npos) << line;
            ++count;
        }
        EXPECT_EQ(count, 50);
    }
    // Text that is not UTF-8 is replaced, never thrown.
    const std::string line = JsonLinesSink::ToJsonLine({"event", std::string("bad\xff"), 1, Params::New(), 0});
    EXPECT_NE(line.find("bad"), std::string::npos);
}

TEST_F(ServicesTest, ServiceSettingsComeFromTheFileOrTheEnvironment) {
    const std::string path = ::testing::TempDir() + "/services_test.json";
    std::ofstream(path) << R"({"ad_app_key": "0a1b2c3d4", "attribution_token_rw_3": "q1w2e3", "bad": 5})";
    ServiceSettings::Get().Load(path);
    EXPECT_EQ(ServiceSettings::Get().Find("ad_app_key"), "0a1b2c3d4");
    // The file gives "bad" the number 5. A value that is not a string counts as not set, and the
    // load still keeps the other keys.
    EXPECT_FALSE(ServiceSettings::Get().Find("bad"));
    ::setenv("STICKFORGE_AD_APP_KEY", "fffffffff", 1);
    // The variable is set after Load and still wins over the file, so the environment is consulted
    // at lookup and not just while loading. Its name is the key in capitals behind STICKFORGE_. It
    // is unset afterwards because the environment is shared by the whole process.
    EXPECT_EQ(ServiceSettings::Get().Find("ad_app_key"), "fffffffff");
    ::unsetenv("STICKFORGE_AD_APP_KEY");
}

// One milestone has a token in the settings and the other has none, yet both must be recorded. The
// log must name the setting that was not found, and may not contain the value of the one that was.
TEST_F(ServicesTest, AttributionWithoutATokenRecordsTheMilestoneAndLogsNoSecret) {
    std::string logged;
    Log::SetListener([&](LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
    ServiceSettings::Get().Set("attribution_token_rw_3", "q1w2e3");
    Attribution::TrackEvent("rw_3", "RW", "3");
    Attribution::TrackEvent("rw_4", "RW", "4");
    Log::SetListener({});
    ASSERT_EQ(attribution->records.size(), 2u);
    EXPECT_EQ(attribution->records[0].name, "q1w2e3");
    EXPECT_EQ(attribution->records[1].name, "");
    EXPECT_EQ(logged.find("q1w2e3"), std::string::npos);
    EXPECT_NE(logged.find("attribution_token_rw_4"), std::string::npos);
}

} // namespace
} // namespace sf::game::test
