/*
 * Raises real SIGINT and SIGTERM signals to check that the first one is only recorded and turned
 * into a quit request, while a second one kills the process. The second case runs in a death-test
 * child.
 */
#include "engine/platform/QuitSignals.h"

#include <gtest/gtest.h>

#include <csignal>

#include "engine/platform/Application.h"
#include "engine/runtime/Engine.h"

namespace sf::test {
namespace {

class QuitSignalsTest : public testing::TestWithParam<int> {
protected:
    // Handlers must not stay installed into the next test.
    void TearDown() override { QuitSignals::Uninstall(); }

    const Engine engine;
};

TEST_P(QuitSignalsTest, ASignalOnlyAsksTheRunToEnd) {
    QuitSignals::Install();
    EXPECT_EQ(QuitSignals::received(), 0);
    std::raise(GetParam());
    EXPECT_EQ(QuitSignals::received(), GetParam());
    EXPECT_TRUE(Application::isQuitRequested());
}

TEST_P(QuitSignalsTest, ASecondSignalTakesTheDefaultAction) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // exit(0) is reached only if the second raise returns, and then the test fails, because it
    // wants a death by that signal.
    EXPECT_EXIT(
        {
            QuitSignals::Install();
            std::raise(GetParam());
            std::raise(GetParam());
            std::exit(0);
        },
        testing::KilledBySignal(GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(Platform, QuitSignalsTest, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& param) {
                             return param.param == SIGINT ? "Interrupt" : "Terminate";
                         });

} // namespace
} // namespace sf::test
