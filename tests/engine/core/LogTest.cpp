/*
 * Checks how log lines with rich-text tags are rendered: the tags are stripped for files and
 * listeners and become escape sequences for terminals. Two tests call the conversions directly.
 * The last sends a line through the logger itself, whose console switch, listener and file outlive
 * a test, so it sets them up and undoes them before asserting on the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace sf::test {
namespace {

TEST(LogTest, RichTextTagsAreStrippedForFiles) {
    struct Case {
        const char* line;
        const char* plain;
    };
    const Case cases[] = {
        {"<b>Level <color=yellow>STARTED</color></b>", "Level STARTED"},
        {"<b>Level <color=green>COMPLETED</color> in <color=orange>12.5 </color>seconds</b>",
         "Level COMPLETED in 12.5 seconds"},
        {"<color=#FF8800>hex</color>", "hex"},
        {"a < b and c > d", "a < b and c > d"}, // not tags
        {"<unknown>kept</unknown>", "<unknown>kept</unknown>"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Log::StripTags(c.line), c.plain) << c.line;
}

TEST(LogTest, RichTextBecomesTerminalColours) {
    // Closing the tag gives the first reset and the end of a styled line the second; a line
    // without styles gets neither.
    EXPECT_EQ(Log::ToAnsi("<b>x</b>"), "\x1b[1mx\x1b[0m\x1b[0m");
    EXPECT_EQ(Log::ToAnsi("<color=red>r</color>"), "\x1b[31mr\x1b[0m\x1b[0m");
    EXPECT_EQ(Log::ToAnsi("<color=#00FF00>g</color>"), "\x1b[32mg\x1b[0m\x1b[0m");
    // Nesting restores the outer style after the inner one closes.
    EXPECT_EQ(Log::ToAnsi("<b>a<color=red>b</color>c</b>"), "\x1b[1ma\x1b[31mb\x1b[0m\x1b[1mc\x1b[0m\x1b[0m");
    EXPECT_EQ(Log::ToAnsi("plain"), "plain");
    // A colour that is no colour falls back to white rather than throwing.
    EXPECT_EQ(Log::ToAnsi("<color=#zzzzzz>x</color>"), "\x1b[37mx\x1b[0m\x1b[0m");
}

TEST(LogTest, ListenersSeeStrippedLinesAndFilesGetThem) {
    std::string seen;
    Log::SetConsole(false);
    Log::SetListener([&](LogLevel, std::string_view line) { seen = std::string(line); });
    const std::string path = ::testing::TempDir() + "/log_test.log";
    std::remove(path.c_str());
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Error("<b>bad</b> thing");
    Log::OpenFile("");
    // The listener holds a reference to the local `seen`, so it must be gone before the test
    // returns.
    Log::SetListener({});
    Log::SetConsole(true);
    EXPECT_EQ(seen, "bad thing");
    FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buffer[64] = {};
    ASSERT_NE(std::fgets(buffer, sizeof buffer, f), nullptr);
    std::fclose(f);
    EXPECT_STREQ(buffer, "error: bad thing\n");
}

} // namespace
} // namespace sf::test
