/*
 * Checks reading and writing of records as JSON, with small records that list their keys in a
 * Fields method used in both directions. Sample and kSampleCompact hold the same document as a
 * record and as text, and many tests compare one with the other. The rest cover partial, repeated
 * and wrong input, the wording and position of errors, number and string edge cases, files on disk
 * and maps. Two kinds of failure are kept apart: broken syntax is reported by line and column, a
 * value of the wrong type by its path in the document.
 */
#include "engine/json/Json.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace sf {
namespace {

// Written to JSON as its number, so the values are part of the format.
enum class Shape { Round = 0, Square = 1, Spiky = 2 };

struct Settings {
    int maxIndex = 0;
    int theme = 0;
    // The one list of keys serves writing and reading, and its order is the order in which keys
    // are written.
    void Fields(JsonFields& f) {
        f.Field("MaxIndex", maxIndex);
        f.Field("Theme", theme);
    }
    // Compares every member, so a value lost in a round trip shows as inequality.
    friend bool operator==(const Settings&, const Settings&) = default;
};

// Combines a nested vector, an integer, a flag and an enum, so that each has its own conversion
// and error message under test.
struct Block {
    Vec3 position{};
    int health = 0;
    bool hollow = false;
    Shape shape = Shape::Round;
    void Fields(JsonFields& f) {
        f.Field("Position", position);
        f.Field("Health", health);
        f.Field("Hollow", hollow);
        f.Field("Shape", shape);
    }
    friend bool operator==(const Block&, const Block&) = default;
};

struct Lamp {
    Vec3 position{};
    float size = 0.0f;
    // All zero, alpha included, so channels missing from the text are seen to stay 0.
    Color tint{0, 0, 0, 0};
    void Fields(JsonFields& f) {
        f.Field("Position", position);
        f.Field("Size", size);
        f.Field("Tint", tint);
    }
    friend bool operator==(const Lamp&, const Lamp&) = default;
};

// Holds a list of records inside a record that itself sits in a list, which gives error paths such
// as Groups[0].Blocks[1].Shape.
struct Group {
    std::string name;
    std::vector<Block> blocks;
    void Fields(JsonFields& f) {
        f.Field("Name", name);
        f.Field("Blocks", blocks);
    }
    friend bool operator==(const Group&, const Group&) = default;
};

struct Document {
    Settings settings;
    std::vector<Block> blocks;
    std::vector<Lamp> lamps;
    std::vector<Group> groups;
    std::vector<Shape> shapes;
    std::vector<float> weights;
    // kSampleCompact follows this order; moving a line here changes the expected text.
    void Fields(JsonFields& f) {
        f.Field("Settings", settings);
        f.Field("Blocks", blocks);
        f.Field("Lamps", lamps);
        f.Field("Groups", groups);
        f.Field("Shapes", shapes);
        f.Field("Weights", weights);
    }
    friend bool operator==(const Document&, const Document&) = default;
};

struct Scalar {
    float value = 0.0f;
    void Fields(JsonFields& f) { f.Field("v", value); }
};

struct Text {
    std::string value;
    void Fields(JsonFields& f) { f.Field("s", value); }
};

Document Parsed(std::string_view text) {
    Document document;
    const JsonResult result = Json::Parse(text, document, "test.json");
    // Does not stop the test on failure: the error is reported and the caller gets the record as
    // it stands.
    EXPECT_TRUE(result) << result.error;
    return document;
}

// Includes a group without blocks and floats such as 0.1 and 1e-30, which have no exact binary
// form, so that empty lists and number formatting are covered as well.
Document Sample() {
    Document d;
    d.settings = {7, 2};
    d.blocks = {{{1.5f, 0, -2}, 10, true, Shape::Square}, {{0, 0, 30}, 3, false, Shape::Round}};
    d.lamps = {{{0.1f, 2, 3}, 0.75f, {1, 0.5f, 0.25f, 1}}};
    d.groups = {{"left", {{{1, 2, 3}, 4, false, Shape::Spiky}}}, {"empty", {}}};
    d.shapes = {Shape::Spiky, Shape::Round};
    d.weights = {0.1f, 1e-30f};
    return d;
}

// The exact text of Sample(): change both together.
constexpr std::string_view kSampleCompact =
    R"({"Settings":{"MaxIndex":7,"Theme":2},)"
    R"("Blocks":[{"Position":{"x":1.5,"y":0,"z":-2},"Health":10,"Hollow":true,"Shape":1},)"
    R"({"Position":{"x":0,"y":0,"z":30},"Health":3,"Hollow":false,"Shape":0}],)"
    R"("Lamps":[{"Position":{"x":0.1,"y":2,"z":3},"Size":0.75,"Tint":{"r":1,"g":0.5,"b":0.25,"a":1}}],)"
    R"("Groups":[{"Name":"left","Blocks":[{"Position":{"x":1,"y":2,"z":3},"Health":4,"Hollow":false,"Shape":2}]},)"
    R"({"Name":"empty","Blocks":[]}],)"
    R"("Shapes":[2,0],"Weights":[0.1,1e-30]})";

TEST(JsonWrite, CompactWithKeysInDeclaredOrder) {
    EXPECT_EQ(Json::Serialise(Sample()), kSampleCompact);
}

TEST(JsonWrite, DefaultRecordWritesEveryKey) {
    // Members at their defaults are written too, not left out.
    EXPECT_EQ(Json::Serialise(Settings{}), R"({"MaxIndex":0,"Theme":0})");
    EXPECT_EQ(Json::Serialise(Group{}), R"({"Name":"","Blocks":[]})");
}

TEST(JsonRead, RoundTripGivesTheSameRecord) {
    // Covers what the text comparison above cannot: that reading undoes writing.
    EXPECT_EQ(Parsed(Json::Serialise(Sample())), Sample());
}

TEST(JsonRead, AnyWhitespaceAndKeyOrder) {
    const std::string_view texts[] = {
        kSampleCompact,
        // Pretty, with tabs and CRLF, keys reversed at every level.
        "{\r\n\t\"Weights\" : [ 0.1 , 1e-30 ] ,\r\n\t\"Shapes\" : [ 2 , 0 ],\n"
        "  \"Groups\": [ { \"Blocks\": [ { \"Shape\": 2, \"Hollow\": false, \"Health\": 4,\n"
        "      \"Position\": { \"z\": 3, \"y\": 2, \"x\": 1 } } ], \"Name\": \"left\" },\n"
        "    { \"Blocks\": [ ], \"Name\": \"empty\" } ],\n"
        "  \"Lamps\": [ { \"Tint\": { \"a\": 1, \"b\": 0.25, \"g\": 0.5, \"r\": 1 }, \"Size\": 0.75,\n"
        "      \"Position\": { \"x\": 0.1, \"z\": 3, \"y\": 2 } } ],\n"
        "  \"Blocks\": [ { \"Shape\": 1, \"Health\": 10, \"Hollow\": true, \"Position\": { \"y\": 0, \"z\": "
        "-2, "
        "\"x\": 1.5 } },\n"
        "    { \"Position\": { \"x\": 0, \"y\": 0, \"z\": 30 }, \"Hollow\": false, \"Shape\": 0, \"Health\": "
        "3 } ],\n"
        "  \"Settings\": { \"Theme\": 2, \"MaxIndex\": 7 }\n}\n",
        // Exponents and a byte-order mark are still the same numbers and document.
        "\xEF\xBB\xBF"
        R"({"Settings":{"MaxIndex":7,"Theme":2},)"
        R"("Blocks":[{"Position":{"x":15e-1,"y":-0,"z":-2.0},"Health":10,"Hollow":true,"Shape":1},)"
        R"({"Position":{"x":0E0,"y":0,"z":3e1},"Health":3,"Hollow":false,"Shape":0}],)"
        R"("Lamps":[{"Position":{"x":0.1,"y":2,"z":3},"Size":0.75,"Tint":{"r":1,"g":0.5,"b":0.25,"a":1}}],)"
        R"("Groups":[{"Name":"left","Blocks":[{"Position":{"x":1,"y":2,"z":3},"Health":4,"Hollow":false,"Shape":2}]},)"
        R"({"Name":"empty","Blocks":[]}],"Shapes":[2,0],"Weights":[0.1,1e-30]})",
    };
    // Three spellings of one document must give equal records, so layout, key order and number
    // notation carry no meaning.
    for (std::string_view text : texts) EXPECT_EQ(Parsed(text), Sample()) << text;
}

TEST(JsonRead, MissingAndUnknownKeys) {
    Block movedBlock;
    movedBlock.position = {0, 0, 5};
    Document onlyBlocks;
    onlyBlocks.blocks = {movedBlock};
    Document partialLamp;
    partialLamp.lamps = {{{1, 0, 0}, 0.0f, {0, 0, 0.5f, 0}}};
    Document nested;
    nested.groups = {{"", {Block{}}}};
    // Unknown keys are skipped with everything inside them, and keys match by case: "blocks" is
    // not "Blocks", so that row leaves the list empty. A null for a member leaves its default,
    // while a null inside a list still makes one default element. Members missing from a partly
    // given vector or colour stay 0.
    struct Case {
        std::string_view text;
        Document expected;
    } cases[] = {
        {"{}", {}},
        {R"({"Blocks":[]})", {}},
        {R"({"Blocks":null,"Settings":null})", {}},
        {R"({"Unknown":{"deep":[1,{"x":"y"}]},"blocks":[{"Health":3}],"Extra":true})", {}},
        {R"({"Blocks":[{"Position":{"z":5},"Color":"red"}]})", onlyBlocks},
        {R"({"Lamps":[{"Position":{"x":1,"w":4},"Tint":{"b":0.5}}]})", partialLamp},
        {R"({"Groups":[{"Blocks":[{}]}]})", nested},
        {R"({"Blocks":[null]})", {{}, {Block{}}, {}, {}, {}, {}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parsed(c.text), c.expected) << c.text;
}

TEST(JsonRead, RepeatedKeyTakesTheLastValue) {
    Settings settings;
    ASSERT_TRUE(Json::Parse(R"({"Theme":1,"MaxIndex":4,"Theme":2})", settings, "test.json"));
    // The second "Theme" wins over the first, and the key between them is kept.
    EXPECT_EQ(settings, (Settings{4, 2}));
}

TEST(JsonRead, MissingKeysKeepTheValuesAlreadyThere) {
    Settings settings{5, 9};
    ASSERT_TRUE(Json::Parse(R"({"Theme":1})", settings, "test.json"));
    // Reading updates the record it is given: MaxIndex is absent from the text and stays 5.
    EXPECT_EQ(settings, (Settings{5, 1}));
}

TEST(JsonRead, EnumNumbersOutsideTheMembersAreKept) {
    // Numbers without a matching member, negative ones and the largest int included, must survive
    // a read and a write unchanged.
    const Document d = Parsed(R"({"Blocks":[{"Shape":99},{"Shape":-7}],"Shapes":[3,2147483647]})");
    // Stops here if the count is off, as the lines below index the list.
    ASSERT_EQ(d.blocks.size(), 2u);
    EXPECT_EQ(static_cast<int>(d.blocks[0].shape), 99);
    EXPECT_EQ(static_cast<int>(d.blocks[1].shape), -7);
    EXPECT_EQ(d.shapes, (std::vector<Shape>{static_cast<Shape>(3), static_cast<Shape>(2147483647)}));
    const std::string written = Json::Serialise(d);
    EXPECT_NE(written.find(R"("Shape":99)"), std::string::npos) << written;
    EXPECT_NE(written.find(R"("Shapes":[3,2147483647])"), std::string::npos) << written;
}

TEST(JsonRead, ListsReplaceWhatWasThere) {
    // Starts from a filled record, so that leftovers of the old lists would show.
    Document d = Sample();
    ASSERT_TRUE(Json::Parse(R"({"Blocks":[{"Health":1}],"Groups":[]})", d, "test.json"));
    ASSERT_EQ(d.blocks.size(), 1u);
    // The old first block had health 10 and was hollow; none of that may leak into the new element
    // at the same index.
    EXPECT_EQ(d.blocks[0], (Block{{}, 1, false, Shape::Round})) << "elements start from defaults";
    EXPECT_TRUE(d.groups.empty());
    EXPECT_EQ(d.lamps, Sample().lamps) << "an absent list is kept";
}

TEST(JsonWrite, FloatsInTheShortestFormThatReadsBack) {
    // Each text has just enough digits to give back the same float: a third needs 0.33333334,
    // while 0.1 needs no more than that. Negative zero is written with a fraction and keeps its
    // sign. Infinity and NaN have no JSON form and become null.
    struct Case {
        float value;
        std::string_view text;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0.0"},
        {1.0f, "1"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216"},
        {1e20f, "1e+20"},
        {FLT_MAX, "3.4028235e+38"},
        {FLT_MIN, "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::infinity(), "null"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
    };
    for (const Case& c : cases) {
        const std::string written = Json::Serialise(Scalar{c.value});
        EXPECT_EQ(written, "{\"v\":" + std::string(c.text) + "}") << c.value;
        // Starts from a value that no case uses, which shows whether the read touched it.
        Scalar back{42.0f};
        ASSERT_TRUE(Json::Parse(written, back, "test.json"));
        if (std::isfinite(c.value)) {
            // Compares the bits, because == takes 0.0 and -0.0 for equal and would miss a lost
            // sign.
            EXPECT_EQ(std::memcmp(&back.value, &c.value, sizeof(float)), 0)
                << written << " read back as " << back.value;
        } else {
            EXPECT_EQ(back.value, 42.0f) << "null keeps the value";
        }
    }
}

TEST(JsonWrite, StringsEscapedAndReadBack) {
    // The string with a zero byte is built with its length, 8; without it the text would end at
    // "nul".
    const std::string cases[] = {
        "plain", "quote \" and backslash \\", "tab\tnew line\ncr\r", std::string("nul\0byte", 8),
        "\x01\x1f control", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
    };
    for (const std::string& value : cases) {
        const std::string written = Json::Serialise(Text{value});
        Text back;
        ASSERT_TRUE(Json::Parse(written, back, "test.json")) << written;
        EXPECT_EQ(back.value, value) << written;
    }
}

TEST(JsonWrite, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    // The literal is split because b is a hex digit and would otherwise be read as part of the \x
    // escape.
    const std::string written = Json::Serialise(Text{"a\xFF" "b"});
    Text back;
    ASSERT_TRUE(Json::Parse(written, back, "test.json")) << written;
    EXPECT_EQ(back.value, "a\xEF\xBF\xBD" "b");
}

TEST(JsonRead, SyntaxErrorsNameTheFileLineAndColumn) {
    struct Case {
        std::string_view text;
        // Both count from 1 and give the place where reading broke off. In the "tru" row that is
        // column 17, the brace after the unfinished word; in the row cut off after "1, 2" it is
        // column 17 too, one past the last of 16 characters. CRLF counts as a single line break.
        std::size_t line, column;
        std::string_view reason;
    } cases[] = {
        {"", 1, 1, "unexpected end of input"},
        {"{\"Settings\": tru}", 1, 17, "invalid literal"},
        {"{\n  \"Blocks\": [\n    {\"Health\": 1,}\n  ]\n}", 3, 18, "unexpected '}'"},
        {"{\"Blocks\": [1, 2", 1, 17, "unexpected end of input"},
        {"{\r\n\"Weights\": [1e999]}", 2, 17, "number overflow"},
        {"{\"a\": \"\xFF\"}", 1, 8, "ill-formed UTF-8"},
        {"{} {}", 1, 4, "expected end of input"},
    };
    for (const Case& c : cases) {
        Document d;
        const JsonResult result = Json::Parse(c.text, d, "levels/3.json");
        ASSERT_FALSE(result) << c.text;
        EXPECT_EQ(result.line, c.line) << result.error;
        EXPECT_EQ(result.column, c.column) << result.error;
        // Errors start with name:line:column, so the prefix is built from the same numbers the
        // result reports.
        const std::string prefix =
            "levels/3.json:" + std::to_string(c.line) + ":" + std::to_string(c.column) + ": ";
        EXPECT_TRUE(result.error.starts_with(prefix)) << result.error;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        // The parsing library's own exception tag must not reach the message.
        EXPECT_EQ(result.error.find("json.exception"), std::string::npos) << result.error;
    }
}

TEST(JsonRead, WrongTypesNameThePathOfTheValue) {
    // The path joins member names with dots and puts list indices, counted from 0, in brackets, so
    // the third block is Blocks[2]. The integer rows go one past each end of the 32-bit range.
    // 1e39 is valid JSON and fits a double but exceeds the largest float, about 3.4e38, so it
    // fails here and not as a syntax error.
    struct Case {
        std::string_view text;
        std::string_view error;
    } cases[] = {
        {"[]", "save.json: top level: expected an object, found array"},
        {R"({"Settings":[1]})", "save.json: Settings: expected an object, found array"},
        {R"({"Settings":{"Theme":"2"}})", "save.json: Settings.Theme: expected an integer, found string"},
        {R"({"Settings":{"Theme":1.5}})", "save.json: Settings.Theme: expected an integer, found number 1.5"},
        {R"({"Settings":{"Theme":2147483648}})", "expected a 32-bit integer, found number 2147483648"},
        {R"({"Settings":{"Theme":-2147483649}})", "expected a 32-bit integer, found number -2147483649"},
        {R"({"Settings":{"Theme":18446744073709551615}})", "expected a 32-bit integer"},
        {R"({"Blocks":{}})", "save.json: Blocks: expected an array, found object"},
        {R"({"Blocks":[{},{},{"Position":{"x":1,"y":true}}]})",
         "save.json: Blocks[2].Position.y: expected a number, found boolean"},
        {R"({"Blocks":[{"Hollow":1}]})",
         "save.json: Blocks[0].Hollow: expected true or false, found number 1"},
        {R"({"Groups":[{"Blocks":[{},{"Shape":"Round"}]}]})",
         "save.json: Groups[0].Blocks[1].Shape: expected an integer, found string"},
        {R"({"Groups":[{"Name":5}]})", "save.json: Groups[0].Name: expected a string, found number 5"},
        {R"({"Shapes":[0,1,"2"]})", "save.json: Shapes[2]: expected an integer, found string"},
        {R"({"Blocks":[7]})", "save.json: Blocks[0]: expected an object, found number 7"},
        {R"({"Weights":[1e39]})", "save.json: Weights[0]: expected a number in the float range"},
    };
    for (const Case& c : cases) {
        Document d;
        const JsonResult result = Json::Parse(c.text, d, "save.json");
        ASSERT_FALSE(result) << c.text;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        // The text itself was valid, so there is no line to report; 0 marks that, since real lines
        // start at 1.
        EXPECT_EQ(result.line, 0u);
    }
}

TEST(JsonRead, LargestFloatAndLargestIntAreAccepted) {
    Scalar scalar;
    // The counterpart of the range errors above: the limits themselves must still pass.
    ASSERT_TRUE(Json::Parse(R"({"v":-3.4028235e+38})", scalar, "test.json"));
    EXPECT_EQ(scalar.value, -FLT_MAX);
    Settings settings;
    ASSERT_TRUE(Json::Parse(R"({"MaxIndex":2147483647,"Theme":-2147483648})", settings, "test.json"));
    EXPECT_EQ(settings, (Settings{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}));
}

TEST(JsonRead, AFailedReadLeavesTheRecordAsItWas) {
    Document d = Sample();
    // The wrong type comes last, after Settings and Blocks were readable, so a reader that filled
    // the record as it went would leave those two changed.
    ASSERT_FALSE(Json::Parse(R"({"Settings":{"MaxIndex":1},"Blocks":[],"Shapes":"x"})", d, "test.json"));
    EXPECT_EQ(d, Sample());
    // The same rule for text that breaks off: its complete first member must not be applied
    // either.
    ASSERT_FALSE(Json::Parse(R"({"Settings":{"MaxIndex":1},)", d, "test.json"));
    EXPECT_EQ(d, Sample());
}

// Gives each test a folder of its own, named after the test, and removes it afterwards.
class JsonFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("sf_json_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that never reached TearDown may have left behind.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Write(const std::string& name, std::string_view text) {
        const std::string path = (folder / name).string();
        // Binary mode keeps line ends as given on every platform. The stream is a temporary, so it
        // is closed at the end of this statement and the file is complete when the path is
        // returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path folder;
};

TEST_F(JsonFileTest, LoadsAFile) {
    Document d;
    ASSERT_TRUE(Json::Load(Write("sample.json", kSampleCompact), d));
    EXPECT_EQ(d, Sample());
}

TEST_F(JsonFileTest, ErrorsNameThePath) {
    const std::string broken = Write("broken.json", "{\n\"Settings\": {\"Theme\": }\n}");
    Document d;
    const JsonResult syntax = Json::Load(broken, d);
    EXPECT_TRUE(syntax.error.starts_with(broken + ":2:23: ")) << syntax.error;

    const std::string missing = (folder / "missing.json").string();
    // A file that cannot be opened gives a failed result that names the path, without a line or
    // column.
    const JsonResult absent = Json::Load(missing, d);
    ASSERT_FALSE(absent);
    EXPECT_TRUE(absent.error.starts_with(missing + ": cannot open")) << absent.error;
}

} // namespace
} // namespace sf

namespace sf {
namespace {

// Entries known only by the data: named colours of a palette, named blocks.
struct Palette {
    // The map keeps its keys sorted, which fixes the order of the written text, and std::less<>
    // allows lookups by string_view without building a string.
    std::map<std::string, Vec3, std::less<>> tones;
    std::map<std::string, Block, std::less<>> blocks;
    void Fields(JsonFields& f) {
        f.Field("Tones", tones);
        f.Field("Blocks", blocks);
    }
    friend bool operator==(const Palette&, const Palette&) = default;
};

TEST(JsonMap, EntriesAreMembersNamedByTheirKeysWrittenInKeyOrder) {
    Palette palette;
    // "warm" is given first, yet "cold" must come first in the text below.
    palette.tones = {{"warm", {1, 0.5f, 0}}, {"cold", {0, 0, 1}}};
    palette.blocks = {{"gate", {{0, 0, 4}, 2, true, Shape::Spiky}}};
    const std::string text = Json::Serialise(palette);
    EXPECT_EQ(text, R"({"Tones":{"cold":{"x":0,"y":0,"z":1},"warm":{"x":1,"y":0.5,"z":0}},)"
                    R"("Blocks":{"gate":{"Position":{"x":0,"y":0,"z":4},"Health":2,"Hollow":true,"Shape":2}}})");
    Palette read;
    ASSERT_TRUE(Json::Parse(text, read, "palette.json"));
    EXPECT_EQ(read, palette);
}

TEST(JsonMap, AReadMapReplacesTheEntriesThatWereThere) {
    Palette palette;
    palette.tones = {{"old", {9, 9, 9}}};
    ASSERT_TRUE(Json::Parse(R"({"Tones":{"new":{"y":2}}})", palette, "palette.json"));
    ASSERT_EQ(palette.tones.size(), 1u);
    // The new entry starts from zeros, so only y is set, and nothing of the old entry's 9s
    // remains.
    EXPECT_EQ(palette.tones.at("new"), Vec3(0, 2, 0));
}

TEST(JsonMap, WrongTypesNameTheEntry) {
    // An entry's key appears in the path just as a member name does: Tones.warm.x.
    struct Case {
        std::string_view text;
        std::string_view error;
    } cases[] = {
        {R"({"Tones":[1]})", "palette.json: Tones: expected an object, found array"},
        {R"({"Tones":{"warm":{"x":"1"}}})", "palette.json: Tones.warm.x: expected a number, found string"},
        {R"({"Blocks":{"a":{},"b":7}})", "palette.json: Blocks.b: expected an object, found number 7"},
    };
    for (const Case& c : cases) {
        Palette palette;
        const JsonResult result = Json::Parse(c.text, palette, "palette.json");
        ASSERT_FALSE(result) << c.text;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
}

} // namespace
} // namespace sf
