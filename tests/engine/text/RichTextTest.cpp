/*
 * Checks how markup for bold, size, colour and sprites is split into styled runs over the source
 * text. The table tests pass each source through Describe, which parses it, checks the run bounds,
 * names each style with StyleOf and joins the parts into one string to compare. The last two tests
 * call the parser directly, because that string would hide byte offsets and the reuse of the
 * output vector.
 */
#include "engine/text/RichText.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace sf::test {
namespace {

// Rounds instead of truncating, so a channel that float arithmetic left slightly low still prints
// its byte: 128/255 gives 80. Channels from 0 to 1 take two digits each.
std::string ColorHex(const Color& c) {
    char hex[16];
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return hex;
}

// Parts come in the fixed order sprite, b, size, color, whatever order the tags had in the source,
// so expected strings must use it too. An unstyled run gives an empty string.
std::string StyleOf(const TextRun& run) {
    std::string style;
    auto add = [&](const std::string& part) { style += (style.empty() ? "" : " ") + part; };
    if (run.sprite >= 0) add("sprite=" + std::to_string(run.sprite));
    if (run.bold) add("b");
    if (run.size > 0.0f) {
        char size[32];
        std::snprintf(size, sizeof size, "size=%g", static_cast<double>(run.size));
        add(size);
    }
    if (run.hasColor) add("color=" + ColorHex(run.color));
    return style;
}

// Runs as "[style]text|[style]text"; neighbouring text runs of one style are merged, since a dropped
// tag splits a run without changing what the player sees.
std::string Describe(std::string_view source) {
    std::vector<TextRun> runs;
    RichText::Parse(source, runs);
    std::vector<std::pair<std::string, std::string>> parts;
    for (const TextRun& run : runs) {
        EXPECT_LE(run.begin, run.end);
        EXPECT_LE(run.end, source.size());
        const std::string style = StyleOf(run);
        // A sprite run spans its own tag, so its text is left empty; otherwise the markup would
        // appear in the result.
        const std::string text =
            run.sprite >= 0 ? "" : std::string(source.substr(run.begin, run.end - run.begin));
        // Only text joins the part before it; two sprites in a row stay two parts even when their
        // styles are equal.
        if (run.sprite < 0 && !parts.empty() && parts.back().first == style &&
            style.find("sprite") == std::string::npos)
            parts.back().second += text;
        else
            parts.emplace_back(style, text);
    }
    std::string out;
    for (const auto& [style, text] : parts) {
        if (!out.empty()) out += "|";
        if (!style.empty()) out += "[" + style + "]";
        out += text;
    }
    return out;
}

struct ParseCase {
    const char* source;
    const char* expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << '"' << c.source << '"';
}

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, GivesTheStyledRuns) {
    EXPECT_EQ(Describe(GetParam().source), GetParam().expected) << "source: " << GetParam().source;
}

// Six colour digits get alpha FF, eight set it themselves, and tag and colour names ignore case.
// The last case shows a sprite taking on the colour open around it.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParse,
    ::testing::Values(ParseCase{"", ""}, ParseCase{"plain text", "plain text"},
                      ParseCase{"<b>Level</b> 5", "[b]Level| 5"},
                      ParseCase{"<size=13>YOUR BEST</size>\n120m", "[size=13]YOUR BEST|\n120m"},
                      ParseCase{"<size=12.5>x", "[size=12.5]x"},
                      ParseCase{"<color=#A0DDFF>NOW!</color>", "[color=A0DDFFFF]NOW!"},
                      ParseCase{"<color=#A0DDFF80>NOW!", "[color=A0DDFF80]NOW!"},
                      ParseCase{"<color=yellow>+5</color>", "[color=FFFF00FF]+5"},
                      ParseCase{"<color=magenta>New Skin!", "[color=FF00FFFF]New Skin!"},
                      ParseCase{"<COLOR=Red>x</Color><B>y</b>", "[color=FF0000FF]x|[b]y"},
                      ParseCase{"<sprite=0> $12.5", "[sprite=0]| $12.5"},
                      ParseCase{"<sprite=12>", "[sprite=12]"},
                      ParseCase{"<color=red><sprite=3></color>x", "[sprite=3 color=FF0000FF]|x"}));

// A closing tag ends the innermost open tag of its own kind, even if another kind was opened
// later: when b closes before the color inside it, y loses bold but stays red. Nested b tags each
// need their own close, so x and y are both bold and Describe merges them.
INSTANTIATE_TEST_SUITE_P(
    Nesting, RichTextParse,
    ::testing::Values(ParseCase{"UNLOCK\n<size=60><color=#A0DDFF>NOW!</color></size>",
                                "UNLOCK\n|[size=60 color=A0DDFFFF]NOW!"},
                      ParseCase{
                          "<b>a<color=red>b<size=20>c</size>d</color>e</b>f",
                          "[b]a|[b color=FF0000FF]b|[b size=20 color=FF0000FF]c|[b color=FF0000FF]d|[b]e|f"},
                      ParseCase{"<b><color=red>x</b>y</color>z", "[b color=FF0000FF]x|[color=FF0000FF]y|z"},
                      ParseCase{"<color=red>a<color=blue>b</color>c</color>d",
                                "[color=FF0000FF]a|[color=0000FFFF]b|[color=FF0000FF]c|d"},
                      ParseCase{"<size=20>a<size=10>b</size>c", "[size=20]a|[size=10]b|[size=20]c"},
                      ParseCase{"<b><b>x</b>y</b>z", "[b]xy|z"},
                      ParseCase{"<b>never closed", "[b]never closed"}));

// What is not one of our tags, whole and valid, is shown exactly as written.
INSTANTIATE_TEST_SUITE_P(
    Literal, RichTextParse,
    ::testing::Values(
        ParseCase{"a < b", "a < b"}, ParseCase{"<", "<"}, ParseCase{"x<", "x<"}, ParseCase{"<>", "<>"},
        ParseCase{"</>", "</>"}, ParseCase{"<3 you", "<3 you"}, ParseCase{"<color=red", "<color=red"},
        ParseCase{"a <b and c> d", "a <b and c> d"}, ParseCase{"<<b>x", "<|[b]x"},
        ParseCase{"<i>x</i>", "<i>x</i>"}, ParseCase{"<size=big>x", "<size=big>x"},
        ParseCase{"<size=0>x", "<size=0>x"}, ParseCase{"<size=-3>x", "<size=-3>x"},
        ParseCase{"<size=50%>x", "<size=50%>x"}, ParseCase{"<size=1em>x", "<size=1em>x"},
        ParseCase{"<size=inf>x", "<size=inf>x"}, ParseCase{"<size>x", "<size>x"},
        ParseCase{"<color=#12>x", "<color=#12>x"}, ParseCase{"<color=#GG0000>x", "<color=#GG0000>x"},
        ParseCase{"<color=notacolour>x", "<color=notacolour>x"}, ParseCase{"<color= red>x", "<color= red>x"},
        ParseCase{"<sprite=x>", "<sprite=x>"}, ParseCase{"<sprite=-1>", "<sprite=-1>"},
        ParseCase{"<sprite=99999999999>", "<sprite=99999999999>"}, ParseCase{"<b=1>x", "<b=1>x"},
        ParseCase{"x</b=1>", "x</b=1>"}, ParseCase{"x</sprite>", "x</sprite>"}));

// A closing tag with nothing open would only show markup to the player.
INSTANTIATE_TEST_SUITE_P(
    UnmatchedClosing, RichTextParse,
    ::testing::Values(ParseCase{"a</b>b</color>c</size>d", "abcd"}, ParseCase{"<b>x</b></b>y", "[b]x|y"},
                      ParseCase{"<color=red>x</color></color>y", "[color=FF0000FF]x|y"}));

TEST(RichTextTest, TagsLongerThanATagCanBeAreText) {
    const std::string longTag = "<color=" + std::string(70, 'a') + ">x";
    EXPECT_EQ(Describe(longTag), longTag);
}

// No text stands between the size=10 tags, so they add no parts of their own. The next tag finds
// no room, stays as text and is drawn at size 10, which is still open.
TEST(RichTextTest, NestingPastTheLimitShowsTheExtraTagAsText) {
    std::string source;
    for (int i = 0; i < RichText::kMaxNesting; ++i)
        source += "<size=10>";
    source += "<size=20>x";
    EXPECT_EQ(Describe(source), "[size=10]<size=20>x");
}

// Ends are exclusive: "cd" fills bytes 5 and 6, so its run is 5 to 7. The sprite tag takes ten
// bytes from 11 and ends at 21, where "e" begins. Bytes of the b tags belong to no run.
TEST(RichTextTest, RunsPointAtTheSourceBytesAndASpriteRunAtItsTag) {
    std::vector<TextRun> runs;
    RichText::Parse("ab<b>cd</b><sprite=2>e", runs);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].begin, 0u);
    EXPECT_EQ(runs[0].end, 2u);
    EXPECT_EQ(runs[1].begin, 5u);
    EXPECT_EQ(runs[1].end, 7u);
    EXPECT_EQ(runs[2].sprite, 2);
    EXPECT_EQ(runs[2].begin, 11u);
    EXPECT_EQ(runs[2].end, 21u);
    EXPECT_EQ(runs[3].begin, 21u);
    EXPECT_EQ(runs[3].end, 22u);
}

// The first parse leaves several runs, the first of them bold, so a leftover would show in the
// size or in bold.
TEST(RichTextTest, ParsingAgainKeepsTheCapacityAndClearsOldRuns) {
    std::vector<TextRun> runs;
    RichText::Parse("<b>a</b>b<color=red>c", runs);
    const size_t capacity = runs.capacity();
    RichText::Parse("x", runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].bold);
    EXPECT_EQ(runs.capacity(), capacity);
}

} // namespace
} // namespace sf::test
