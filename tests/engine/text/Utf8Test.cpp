/*
 * Runs byte strings through DecodeUtf8 to the end of the input and compares the result with a
 * hand-written list of code points. Each table row becomes one named test, and the malformed rows
 * pin down how many replacement characters come out.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace sf::test {
namespace {

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    // The loop leaves moving pos to DecodeUtf8, which must advance on bad bytes too or this never
    // ends.
    for (size_t pos = 0; pos < text.size();)
        out.push_back(DecodeUtf8(text, pos));
    return out;
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::vector<char32_t> expected;
};
void PrintTo(const Utf8Case& c, std::ostream* out) {
    *out << c.name;
}

class Utf8Decode : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decode, GivesTheCodePoints) {
    EXPECT_EQ(Decode(GetParam().bytes), GetParam().expected);
}

constexpr char32_t kBad = kReplacementCharacter;

// A bad byte costs one replacement and decoding resumes at the next byte: E2 88 cut short gives
// two, ED A0 80 gives three. Some literals are split because a hex escape would swallow a
// following 3, a or b.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Decode,
    ::testing::Values(Utf8Case{"Ascii", "x2", {U'x', U'2'}}, Utf8Case{"TwoBytes", "\xC3\xA9", {0xE9}},
                      Utf8Case{"MinusSign",
                               "\xE2\x88\x92"
                               "3",
                               {0x2212, U'3'}},
                      Utf8Case{"FourBytes", "\xF0\x9F\x92\xB0", {0x1F4B0}},
                      Utf8Case{"StrayContinuation",
                               "\x80"
                               "a",
                               {kBad, U'a'}},
                      Utf8Case{"Truncated", "a\xE2\x88", {U'a', kBad, kBad}},
                      Utf8Case{"BrokenContinuation",
                               "\xE2"
                               "ab",
                               {kBad, U'a', U'b'}},
                      Utf8Case{"Overlong", "\xC0\xAF", {kBad, kBad}},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
                      Utf8Case{"AboveUnicode", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
                      Utf8Case{"InvalidLead", "\xFF", {kBad}}),
    [](const ::testing::TestParamInfo<Utf8Case>& param) { return std::string(param.param.name); });

} // namespace
} // namespace sf::test
