/*
 * Checks how the colour palette is read from its JSON file and what happens when an entry or the
 * whole file is unusable. Most cases take the shipped palette text, swap one entry and read the
 * result, so that the other colours stay valid. LogLines gathers what is logged while it lives,
 * and the tests compare those lines exactly, because each unusable colour must be reported once.
 * The last test covers the palette in use, which is shared state and has to be put back.
 */
#include "game/core/Palette.h"

#include "engine/json/JsonFlatObject.h"
#include "tests/game/LogLines.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace sf::game::test {
namespace {

const std::string kShippedContent = SF_SOURCE_DIR "/content";
// Must match the shipped file to the letter, spaces included, since the tests find and replace
// this text.
const std::string kShippedGold = R"("gold": "#FFC41E")";

// A file that can't be opened gives an empty string. The searches in the tests then find nothing
// and their ASSERT stops them.
std::string ShippedPaletteText() {
    std::ifstream in(kShippedContent + "/scenes/palette.json");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PaletteTest, TheShippedFileNamesEveryColourReadably) {
    const LogLines log;
    const Palette shipped = Palette::Load(kShippedContent);
    EXPECT_EQ(log.lines, std::vector<std::string>{});
    // The hex digits FF, C4 and 1E are 255, 196 and 30.
    EXPECT_EQ(shipped.gold, Color::FromBytes(255, 196, 30));
}

// The shipped file with its gold entry written as `goldEntry` (left out when empty).
struct GoldCase {
    const char* what;
    std::string goldEntry;
    Color expected;
    std::optional<std::string> line; // the one line logged about it
};

TEST(PaletteTest, EachColourIsReadOnItsOwnAndABadOneKeepsItsBuiltInValueWithOneLine) {
    const Color builtIn = Palette{}.gold;
    // Valid entries log nothing: "#10203080" gives 16, 32, 48 and an alpha of 128. A text that is
    // no colour is quoted in the line, while a number, an object or a missing key gets the shorter
    // line. In the last case the misspelt key leaves gold itself missing.
    const GoldCase cases[] = {
        {"six hex digits", R"("gold": "#102030")", Color::FromBytes(16, 32, 48), std::nullopt},
        {"with alpha", R"("gold": "#10203080")", Color::FromBytes(16, 32, 48, 128), std::nullopt},
        {"a colour name", R"("gold": "orange")", Color::FromBytes(255, 128, 0), std::nullopt},
        {"five hex digits", R"("gold": "#12345")", builtIn,
         R"(palette: "gold" is "#12345", not a colour; built-in #FFC41E used)"},
        {"not hex", R"("gold": "#GG0000")", builtIn,
         R"(palette: "gold" is "#GG0000", not a colour; built-in #FFC41E used)"},
        {"a number", R"("gold": 255)", builtIn,
         R"(palette: no colour text for "gold", built-in #FFC41E used)"},
        {"an object", R"("gold": {"r": 1})", builtIn,
         R"(palette: no colour text for "gold", built-in #FFC41E used)"},
        {"missing", R"("goldd": "#102030")", builtIn,
         R"(palette: no colour text for "gold", built-in #FFC41E used)"},
    };
    std::string shipped = ShippedPaletteText();
    const size_t gold = shipped.find(kShippedGold);
    ASSERT_NE(gold, std::string::npos);
    for (const GoldCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins with a fresh copy, so the position found above stays right although the
        // entries differ in length.
        std::string text = shipped;
        text.replace(gold, kShippedGold.size(), c.goldEntry);
        JsonFlatObject file;
        ASSERT_TRUE(JsonFlatObject::Parse(text, file, "palette.json"));
        // Created after the parse, so only the lines from Palette::Read are compared.
        const LogLines log;
        const Palette palette = Palette::Read(file);
        EXPECT_EQ(palette.gold, c.expected);
        EXPECT_EQ(palette.team, Palette{}.team) << "the other colours are read as before";
        EXPECT_EQ(log.lines, c.line ? std::vector<std::string>{*c.line} : std::vector<std::string>{});
    }
}

TEST(PaletteTest, AHalfTransparentBuiltInColourIsNamedWithItsAlpha) {
    std::string text = ShippedPaletteText();
    const std::string gate = R"("gatePositive": "#268CFF8C")";
    // The last two digits, 8C, are an alpha of 140. A colour that isn't opaque must be shown with
    // all eight digits in the message, unlike gold with its six.
    const size_t at = text.find(gate);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, gate.size(), R"("gatePositive": "bright")");
    JsonFlatObject file;
    ASSERT_TRUE(JsonFlatObject::Parse(text, file, "palette.json"));
    const LogLines log;
    EXPECT_EQ(Palette::Read(file).gatePositive, Palette{}.gatePositive);
    EXPECT_EQ(log.lines,
              std::vector<std::string>{
                  R"(palette: "gatePositive" is "bright", not a colour; built-in #268CFF8C used)"});
}

TEST(PaletteTest, WithoutTheFileOrWithAnUnreadableOneTheBuiltInPaletteStands) {
    const std::string folder = ::testing::TempDir() + "/palette_files";
    // An earlier run may have left a palette file here, and the first half of the test needs a
    // folder without one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "/scenes");
    {
        // Lives in its own block, so it is gone before the second collector below starts.
        const LogLines log;
        EXPECT_EQ(Palette::Load(folder).road, Palette{}.road);
        EXPECT_EQ(Palette::Load("").road, Palette{}.road);
        EXPECT_EQ(log.lines, std::vector<std::string>{}) << "no data folder is no fault";
    }
    // The text ends after a comma without its closing brace, so it can't be parsed. The unnamed
    // stream is closed at the end of the statement, which puts the text on disk before the load.
    // Black must not be taken over although it comes before the error.
    std::ofstream(folder + "/scenes/palette.json") << R"({"road": "#000000",)";
    const LogLines log;
    EXPECT_EQ(Palette::Load(folder).road, Palette{}.road);
    ASSERT_EQ(log.lines.size(), 1u) << "one line for the file, none for each colour";
    // A prefix test: the message must begin with the path, and whatever follows it is left open.
    EXPECT_EQ(
        log.lines[0].rfind("palette not read, built-in values used: " + folder + "/scenes/palette.json", 0),
        0u)
        << log.lines[0];
}

TEST(PaletteTest, ThePaletteInUseIsTheBuiltInOneUntilAnotherIsNamed) {
    EXPECT_EQ(Palette::Current().hazard, Palette{}.hazard);
    Palette dim;
    dim.hazard = Colors::gray;
    Palette::Use(dim);
    EXPECT_EQ(Palette::Current().hazard, Colors::gray);
    // The palette in use outlives this test, so the built-in one is put back for those that
    // follow.
    Palette::Use(Palette{});
}

} // namespace
} // namespace sf::game::test
