/*
 * Checks how the queue keeps a frame's raw events small without losing their meaning: successive
 * moves of one pointer or of the mouse collapse into one event, and events beyond the capacity are
 * dropped and counted.
 */
#include "engine/input/InputQueue.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace sf {
namespace {

TEST(InputQueue, MergesMovesOfAPointerUntilSomethingElseOfItHappens) {
    InputQueue q;
    q.PointerDown(1, {0, 0});
    q.PointerMove(1, {1, 0});
    q.PointerMove(2, {5, 5}); // another pointer in between does not stop the merge
    q.PointerMove(1, {2, 0});
    q.PointerUp(1, {2, 0});
    q.PointerMove(1, {3, 0}); // after its release: kept apart
    ASSERT_EQ(q.size(), 5u);
    EXPECT_EQ(q.events()[1].type, InputEventType::PointerMove);
    // The merged move stays in its early slot and takes the latest position, so the five events
    // are down, move, move of pointer 2, up, move.
    EXPECT_EQ(q.events()[1].position, Vec2(2, 0));
    EXPECT_EQ(q.events()[2].pointerId, 2);
    EXPECT_EQ(q.events()[3].type, InputEventType::PointerUp);
    EXPECT_EQ(q.events()[4].position, Vec2(3, 0));
}

TEST(InputQueue, MergesMouseMovesButNotAcrossButtons) {
    InputQueue q;
    q.MouseMove({1, 1});
    q.KeyDown(Key::A); // keys do not concern the mouse
    q.MouseMove({2, 2});
    q.MouseButtonDown(MouseButton::Left, {2, 2});
    q.MouseMove({3, 3});
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q.events()[0].position, Vec2(2, 2));
    EXPECT_EQ(q.events()[3].position, Vec2(3, 3));
}

TEST(InputQueue, DropsAndCountsBeyondCapacityWithOneWarning) {
    int warnings = 0;
    Log::SetConsole(false);
    Log::SetListener([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    InputQueue q;
    for (size_t i = 0; i < InputQueue::kCapacity + 5; ++i) q.KeyDown(Key::A);
    // The listener refers to the local counter and must be detached before the test ends.
    Log::SetListener({});
    Log::SetConsole(true);
    EXPECT_EQ(q.size(), InputQueue::kCapacity);
    EXPECT_EQ(q.droppedCount(), 5u);
    EXPECT_EQ(warnings, 1);
    // Clearing makes room again after an overflow.
    q.Clear();
    q.KeyUp(Key::A);
    EXPECT_EQ(q.size(), 1u);
}

} // namespace
} // namespace sf
