/*
 * Checks the two small JSON helpers: a reader that keeps the plain values of one object by key,
 * and a writer that appends compact JSON to a string. The reader's getters return an empty result
 * when a key is absent or holds another type. The last test feeds the writer's output back to the
 * reader.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json/JsonFlatObject.h"
#include "engine/json/JsonObjectWriter.h"

namespace sf::test {
namespace {

TEST(JsonFlatObject, ReadsPlainValuesByKeyAndLeavesTheRestOut) {
    JsonFlatObject o;
    ASSERT_TRUE(JsonFlatObject::Parse(R"({"n": 3, "f": 2.5, "b": true, "s": "text", "nested": {"x": 1},
                                          "list": [1], "none": null, "n": 4})", o, "settings"));
    EXPECT_EQ(o.Number("n"), 4.0); // the last of a repeated key
    EXPECT_EQ(o.Number("f"), 2.5);
    EXPECT_EQ(o.Boolean("b"), true);
    EXPECT_EQ(o.String("s"), "text");
    EXPECT_FALSE(o.Number("s"));     // a string is not a number
    EXPECT_FALSE(o.Boolean("n"));
    EXPECT_FALSE(o.Number("nested"));
    EXPECT_FALSE(o.Number("none"));
    // Only "s" counts: numbers, nested objects, lists and null are not listed as strings.
    EXPECT_EQ(o.Strings().size(), 1u);
}

// A remote file of many keys: each one must be found, and a repeat must keep the last value,
// without comparing every key with every other (that froze start-up for minutes).
TEST(JsonFlatObject, ManyKeysAndRepeatsKeepTheirOrderAndLastValues) {
    constexpr int kKeys = 100'000;
    std::string text = "{";
    for (int i = 0; i < kKeys; ++i) text += "\"k" + std::to_string(i) + "\":\"" + std::to_string(i) + "\",";
    // Repeats a key from early in the text, far from its first use.
    text += "\"k7\":\"again\"}";
    JsonFlatObject o;
    ASSERT_TRUE(JsonFlatObject::Parse(text, o, "remote"));
    const auto strings = o.Strings();
    ASSERT_EQ(strings.size(), static_cast<size_t>(kKeys));
    // The repeat takes over the value but keeps the key's first place, so no entry is added.
    EXPECT_EQ(strings[7], (std::pair<std::string, std::string>("k7", "again")));
    EXPECT_EQ(strings.back().first, "k" + std::to_string(kKeys - 1));
    EXPECT_EQ(o.String("k99999"), "99999");
    EXPECT_FALSE(o.String("k100000"));
}

TEST(JsonFlatObject, ErrorsNameTheSourceAndLeaveItEmpty) {
    struct Case {
        const char* text;
        const char* inError;
    };
    const Case cases[] = {{"{\"a\": 1,\n \"b\": }", "cfg.json:2:"}, {"[1, 2]", "expected an object"}, {"", "cfg.json:1:"}};
    for (const Case& c : cases) {
        JsonFlatObject o;
        const JsonResult r = JsonFlatObject::Parse(c.text, o, "cfg.json");
        EXPECT_FALSE(r) << c.text;
        EXPECT_NE(r.error.find(c.inError), std::string::npos) << r.error;
        // The first text fails after "a" was already read, and even that value must not remain.
        EXPECT_TRUE(o.empty());
    }
}

TEST(JsonObjectWriter, WritesCompactNestedObjectsAndRepairsText) {
    std::string line;
    JsonObjectWriter w(line);
    w.Add("name", "rw").Add("count", 3).Add("time", 1.5).Add("ok", true).BeginObject("p").Add("bad", "a\xff").EndObject();
    // JSON has no infinity, so null is written.
    w.Add("inf", 1.0 / 0.0);
    // Closes the outer object; the line is complete only after this.
    w.Finish();
    // The stray byte FF comes out as EF BF BD, the replacement character in UTF-8.
    EXPECT_EQ(line, "{\"name\":\"rw\",\"count\":3,\"time\":1.5,\"ok\":true,\"p\":{\"bad\":\"a\xef\xbf\xbd\"},\"inf\":null}");
    JsonFlatObject back;
    ASSERT_TRUE(JsonFlatObject::Parse(line, back, "written"));
    EXPECT_EQ(back.Number("count"), 3.0);
}

} // namespace
} // namespace sf::test
