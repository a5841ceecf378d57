/*
 * Pins the exact text produced for shortened numbers, formatted floats and times, using tables
 * with values on both sides of the points where the form changes.
 */
#include <gtest/gtest.h>

#include "game/core/Extentions.h"

namespace sf::game::test {
namespace {

TEST(ExtentionsTest, ShortenedIntegers) {
    struct Case {
        int number;
        const char* format;
        const char* expected;
    };
    // The number is divided by its unit before the format applies: 1250000 becomes 1.25 and, with
    // one decimal, 1.3M. An empty format keeps the decimals, as in 999.999K.
    const Case cases[] = {
        {0, "", "0"},
        {999, "", "999"},
        {-5000, "", "-5000"}, // below 1000 is written plainly, negative numbers too
        {1000, "", "1K"},
        {1500, "", "1.5K"},
        {999999, "", "999.999K"},
        {2000000, "", "2M"},
        {1250000, "0.0", "1.3M"},
        {1500000000, "", "1.5B"},
        {12345, "0.0", "12.3K"},
        {12000, "0.0", "12.0K"},
    };
    for (const Case& c : cases) EXPECT_EQ(Extentions::ToStringShortenedNumber(c.number, c.format), c.expected) << c.number;
}

TEST(ExtentionsTest, ShortenedFloatsUseTheFormatBelowAThousandToo) {
    EXPECT_EQ(Extentions::ToStringShortenedNumber(12.5f, "0.0"), "12.5");
    EXPECT_EQ(Extentions::ToStringShortenedNumber(12.0f, "0"), "12");
    EXPECT_EQ(Extentions::ToStringShortenedNumber(2.5f), "2.5");
    EXPECT_EQ(Extentions::ToStringShortenedNumber(2500.0f, "0.0"), "2.5K");
}

TEST(ExtentionsTest, FloatFormats) {
    struct Case {
        float value;
        const char* format;
        const char* expected;
    };
    // A 0 forces a digit and a # drops it when it is zero, so 3.0 gives 3.0 or 3. The exact half
    // 1.25 rounds up, and -0.04 loses its sign on rounding to zero.
    const Case cases[] = {
        {1.25f, "0.0", "1.3"}, {1.0f, "0.0", "1.0"}, {-0.04f, "0.0", "0.0"}, {3.14159f, "0.##", "3.14"},
        {3.1f, "0.##", "3.1"}, {3.0f, "0.##", "3"},   {42.7f, "0", "43"},      {0.1f, "", "0.1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Extentions::FormatFloat(c.value, c.format), c.expected) << c.value << " " << c.format;
}

TEST(ExtentionsTest, Times) {
    struct Case {
        int seconds;
        const char* expected;
    };
    // Minutes are padded but hours are not: 3725 is 3600 + 2 * 60 + 5, so 1:02:05.
    const Case cases[] = {{0, "0"}, {59, "59"}, {60, "01:00"}, {65, "01:05"}, {3599, "59:59"}, {3600, "1:00:00"},
                          {3725, "1:02:05"}, {36000, "10:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(Extentions::ToStringTime(c.seconds), c.expected) << c.seconds;
}

} // namespace
} // namespace sf::game::test
