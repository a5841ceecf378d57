/*
 * Checks that posted tasks run in order on another thread, that Drain blocks until they are done,
 * and that destroying the thread still runs what is queued.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/TaskThread.h"

namespace sf::test {
namespace {

TEST(TaskThreadTest, TasksRunInTheOrderPostedAndDrainWaitsForTheSlowOnes) {
    TaskThread thread;
    std::vector<int> order; // touched by the task thread only until Drain returns
    for (int i = 0; i < 5; ++i)
        thread.Post([&order, i] {
            // The pause keeps tasks pending when Drain is called, so a Drain that returned early
            // would leave the list short.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            order.push_back(i);
        });
    thread.Drain();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(TaskThreadTest, TasksRunOffTheCallersThread) {
    TaskThread thread;
    std::thread::id ranOn;
    thread.Post([&ranOn] { ranOn = std::this_thread::get_id(); });
    thread.Drain();
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(TaskThreadTest, WhatIsPostedBeforeTheEndStillRuns) {
    std::atomic<int> ran{0};
    {
        // The inner scope destroys the thread without a Drain, before the count is read.
        TaskThread thread;
        for (int i = 0; i < 20; ++i)
            thread.Post([&ran] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++ran;
            });
    }
    EXPECT_EQ(ran.load(), 20);
}

} // namespace
} // namespace sf::test
