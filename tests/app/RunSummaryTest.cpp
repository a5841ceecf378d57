/*
 * Pins the exact text of the summary line, both for a default-made summary and for a filled one.
 */
#include <gtest/gtest.h>

#include "app/RunSummary.h"

namespace sf::test {
namespace {

TEST(RunSummaryTest, NeutralUntilTheGameFillsIt) {
    EXPECT_EQ(RunSummary{}.Line(2.0f), "run: state=none level=0 stickmen=0 money=0 balance=0 seconds=2.0");
}

TEST(RunSummaryTest, FieldsInOrderAndSecondsWithOneDecimal) {
    // The balance is larger than 32 bits can hold.
    const RunSummary summary{"Success", 12, 34, 560, 12345678901LL};
    EXPECT_EQ(summary.Line(61.26f),
              "run: state=Success level=12 stickmen=34 money=560 balance=12345678901 seconds=61.3");
    // 0.04 rounds down, yet the decimal stays.
    EXPECT_EQ(summary.Line(0.04f).substr(summary.Line(0.04f).rfind(' ')), " seconds=0.0");
}

} // namespace
} // namespace sf::test
