// The printf-based stand-ins the browser build uses must write and read exactly what the
// standard library's to_chars and from_chars do here, so saved files mean the same on both.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/FloatChars.h"

namespace sf::test {
namespace {

// Parses with the C library, which needs a terminated string, so the view is copied first. Floats
// go through strtof, because reading a double and then narrowing it could round twice.
double Reread(std::string_view text, bool single) {
    return single ? static_cast<double>(std::strtof(std::string(text).c_str(), nullptr))
                  : std::strtod(std::string(text).c_str(), nullptr);
}

// A value and the precision it is to be printed in; with single set, it is first rounded to the
// nearest float.
struct WriteCase {
    double value;
    bool single;
};

class FloatCharsWriteTest : public testing::TestWithParam<WriteCase> {};

// The stand-in reads back exactly and is never longer than the library's shortest form.
TEST_P(FloatCharsWriteTest, PrintedTextReadsBackExactlyAndIsAsShortAsTheLibrarys) {
    const auto [value, single] = GetParam();
    char printed[64];
    char* end = FloatChars::PrintShortest(printed, printed + sizeof printed, value, single);
    // The length comes from the returned end pointer, so the text does not depend on a terminator.
    const std::string_view text(printed, static_cast<size_t>(end - printed));
    ASSERT_FALSE(text.empty());
    // For a float the text has to give back the rounded value: 123456789 is not a float, and its
    // nearest one is 123456792.
    EXPECT_EQ(Reread(text, single), single ? static_cast<double>(static_cast<float>(value)) : value) << text;

    char library[64];
    const auto result = single ? std::to_chars(library, library + sizeof library, static_cast<float>(value))
                               : std::to_chars(library, library + sizeof library, value);
    EXPECT_LE(text.size(), static_cast<size_t>(result.ptr - library)) << text << " vs " << std::string(library, result.ptr);
}

// The extremes matter most here: 5e-324 is the smallest double above zero, and the two limits have
// the largest exponents their types allow.
INSTANTIATE_TEST_SUITE_P(Values, FloatCharsWriteTest,
                         testing::Values(WriteCase{0.1, false}, WriteCase{0.1, true}, WriteCase{1.0 / 3.0, false},
                                         WriteCase{1.0 / 3.0, true}, WriteCase{0.0166667, true},
                                         WriteCase{-2.5, false}, WriteCase{1e21, false}, WriteCase{1e-7, true},
                                         WriteCase{123456789.0, true}, WriteCase{5e-324, false},
                                         WriteCase{std::numeric_limits<double>::max(), false},
                                         WriteCase{std::numeric_limits<float>::lowest(), true}));

TEST(FloatCharsTest, TextThatDoesNotFitWritesNothing) {
    char tiny[3];
    // Even without its leading zero 0.125 needs four characters, one more than the buffer holds.
    // Getting the start pointer back means that nothing was written.
    EXPECT_EQ(FloatChars::PrintShortest(tiny, tiny + sizeof tiny, 0.125, false), tiny);
    EXPECT_EQ(FloatChars::Write(tiny, tiny + sizeof tiny, 0.125), tiny);
}

// A text and how far the library reads into it. Texts that hold no number consume nothing, but
// 1e999 is a number out of range, so all 5 characters are consumed although the read fails.
struct ReadCase {
    std::string_view text;
    std::size_t consumed; // bytes the standard from_chars reads
    bool ok;
};

class FloatCharsReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(FloatCharsReadTest, ScanAgreesWithTheLibrarysFromChars) {
    const ReadCase& c = GetParam();
    const char* first = c.text.data();
    const char* last = first + c.text.size();
    double library = 42.0;
    const auto expected = std::from_chars(first, last, library);
    ASSERT_EQ(expected.ec == std::errc(), c.ok) << c.text << ": the table disagrees with the library";
    ASSERT_EQ(static_cast<size_t>(expected.ptr - first), c.consumed) << c.text;

    // Both values start at 42, so a write on failure by either one shows up as a difference.
    double scanned = 42.0;
    const auto result = FloatChars::Scan(first, last, scanned, false);
    EXPECT_EQ(result.ec, expected.ec) << c.text;
    EXPECT_EQ(result.ptr, expected.ptr) << c.text;
    // NaN is not equal to itself, so it needs its own check.
    if (std::isnan(library)) EXPECT_TRUE(std::isnan(scanned)) << c.text;
    else EXPECT_EQ(scanned, library) << c.text << ": on an error both leave the value alone";
}

// strtod would accept a hexadecimal number, a leading plus or leading space, but from_chars does
// not: 0x10 stops after the 0, and "+1" and " 1" are refused at once.
INSTANTIATE_TEST_SUITE_P(Texts, FloatCharsReadTest,
                         testing::Values(ReadCase{"0.25", 4, true}, ReadCase{"-3.5e2", 6, true},
                                         ReadCase{"7", 1, true}, ReadCase{".5", 2, true},
                                         ReadCase{"1.5abc", 3, true}, ReadCase{"0x10", 1, true},
                                         ReadCase{"-0x1p3", 2, true}, ReadCase{"inf", 3, true},
                                         ReadCase{"nan", 3, true}, ReadCase{"+1", 0, false},
                                         ReadCase{" 1", 0, false}, ReadCase{"", 0, false},
                                         ReadCase{"abc", 0, false}, ReadCase{"1e999", 5, false}));

TEST(FloatCharsTest, SingleScanReportsWhatAFloatCannotHold) {
    // Fits easily in a double but is far above the largest float, about 3.4e38, so only the single
    // flag makes it fail.
    const std::string_view text = "1e60";
    double value = 42.0;
    const auto result = FloatChars::Scan(text.data(), text.data() + text.size(), value, true);
    EXPECT_EQ(result.ec, std::errc::result_out_of_range);
    EXPECT_EQ(value, 42.0);
}

} // namespace
} // namespace sf::test
